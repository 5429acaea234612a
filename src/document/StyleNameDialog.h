#pragma once
// The style-name dialog as New Style From uses it, for a figure (kind 0),
// label (1) or connector style (2): the proposed name in, the typed name out;
// false for Cancel. The main frame installs the dialogs layer's prompt.
#include <functional>
#include <string>

using StyleNameDialogFn = std::function<bool(int kind, std::string& name)>;
StyleNameDialogFn& GetStyleNameDialog();
void ResetStyleNameDialog();
