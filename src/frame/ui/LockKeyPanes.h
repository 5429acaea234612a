#pragma once
// The status bar's Caps Lock, Num Lock and Scroll Lock indicators: each pane
// is as wide as its text and shows it while its lock is on.
class QStatusBar;

// Adds the three panes at the bar's right end and keeps them current from
// every key the program receives.
void AddLockKeyPanes(QStatusBar& bar);
