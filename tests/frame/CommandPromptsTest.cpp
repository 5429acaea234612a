// The commands' prompts in the string table: the Customize sheet lists each
// catalogue command under its prompt's short name, and the prompts the
// program's texts fix keep their words.
#include "frame/CommandPrompts.h"
#include "frame/CustomizeCatalogue.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommandPromptsTest, CatalogueListsEachCommandUnderItsName)
{
    // Names are in catalogue order and compared exactly, so trailing spaces such as those in
    // "Rotate Text " and "Select Mode " are part of the expected text. "Back" appears twice, so
    // names need not be unique.
    const char* const names[] = {
        "New Diagram", "Open Diagram", "Save Diagram", "Save HTML", "Save All", "Page Setup", "Print Preview",
        "Print", "New Window", "Help",
        "Undo", "Duplicate", "Cut", "Copy", "Paste", "Delete", "Delete Junctions", "Edit Text", "Find", "Group",
        "Ungroup", "Ungroup All", "Regroup", "Front", "Back", "Front One", "Back One", "Select All", "Deselect All",
        "Label Styles", "Font Family", "Font Size", "Text Color", "Bold", "Italic", "Underline", "Superscript",
        "Subscript", "Horizontal Text Alignment", "Vertical Text Alignment", "Left Align", "Center Align",
        "Right Align", "Top Align", "Middle Align", "Bottom Align", "Rotate Text ", "Unrotate Text",
        "Rotate Text Bottom-to-top", "Rotate Text Top-to-bottom", "Left Guillemet", "Right Guillemet",
        "Detach Label",
        "Connector Styles", "Connector Color", "Line Width", "Line Pattern", "Change Curvature",
        "Attach Mode: Freeform/None", "Attach Mode: At Center", "Attach Mode: At Click", "Flip Connector",
        "Figure Styles", "Fill Color", "Border Color", "Drop Shadow", "Same Size", "Size to Text", "Insert Symbol",
        "Insert Graphic", "Align Left", "Align Center", "Align Right", "Align Top", "Align Middle", "Align Bottom",
        "Hyperlink Figure", "Back", "Forward", "Parent",
        "Zoom Percent", "Zoom Mode ", "Zoom In", "Zoom Out", "Zoom Whole Page", "Zoom Page Width",
        "Zoom All Objects", "Zoom Selected",
        "Select Mode ", "Seltext Mode ", "Text Mode ", "Connection Point Tool ", "Collapse/Expand Style Bar",
        "Visible Grid On/Off", "Snap to Grid On/Off", "Rulers On/Off",
    };
    const auto catalogue = CommandCatalogue();
    // The sizes must match before the loop, so that indexing names[i] stays in range for every
    // catalogue entry.
    ASSERT_EQ(catalogue.size(), std::size(names));
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const unsigned command = catalogue[i].command;
        // Each entry's prompt, reduced by CommandItemText, must give the name at the same
        // position. Streaming the command id names the entry that failed.
        EXPECT_EQ(CommandItemText(CommandPrompt(command)), names[i]) << command;
        // Every catalogue command also needs status-bar text, not only a name.
        EXPECT_FALSE(CommandStatusText(command).empty()) << command << " has no status-bar text";
    }
    // A null prompt gives empty item text rather than failing.
    EXPECT_EQ(CommandItemText(nullptr), "");
}

TEST(CommandPromptsTest, PromptsSplitAtTheirNewline)
{
    // Each case gives the part of the prompt before its newline as status text and the part after
    // it as short name. 36500 and 36558 share a status text but have different names, so the name
    // is not derived from the status text.
    const struct {
        unsigned command;
        const char* status;
        const char* name;
    } cases[] = {
        {36500, "Changes to select mode", "Select Mode (F3)"},
        {36558, "Changes to select mode", "Select Mode (ESC)"},
        {32779, "Zooms to a percentage of true size", "Zoom Percent"},
        {36564, "Rotates text (labels only)", "Rotate Text (Labels Only)"},
        {32795, "Adds a left guillemet \"<<\" to the text", "Left Guillemet"},
        {57607, "Print the active document", "Print"},
        {57608, "", ""}, // printing without the dialog has no prompt
        {33122, "Staples (attaches) a label to a figure", "Attach Label to Figure"},
        {40006, "Makes objects the same height and width", "Same Size"},
        {36517, "Zooms in to next higher percentage", "Zoom In"},
        {57666, "Display instructions about how to use help", "Help"},
        {1, "", ""},
    };
    // Commands without a prompt, such as 57608 and 1, must give empty strings for both parts
    // rather than failing.
    for (const auto& c : cases) {
        EXPECT_EQ(CommandStatusText(c.command), c.status) << c.command;
        // The short name may differ from the catalogue item text: "Select Mode (F3)" here, against
        // "Select Mode " in the first test.
        EXPECT_EQ(CommandShortName(c.command), c.name) << c.command;
    }
}
