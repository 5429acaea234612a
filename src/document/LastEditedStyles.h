#pragma once
// The style each kind's style sheet last opened on, for all diagrams: a
// diagram with no current style of the kind opens the sheet there again.
// -1 while there is none.
int& LastEditedStyle(bool labels);
void ResetLastEditedStyles();
