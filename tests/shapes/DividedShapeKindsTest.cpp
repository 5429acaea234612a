// Special-shape kinds: the name table, divider counts and directions, the
// per-kind dividers rules, compartment layout, and the consistency between the
// divider count and the handles a template outline gives.
#include "DividedShapeTestSupport.h"
#include "app/ProgramState.h"

#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Kind, divider count, then per divider: direction, whether it changes the
// outline, whether it is clamped.
struct KindRow {
    // Kind number. The rows run from 1 to 174 in order, one for each kind.
    int kind;
    // Number of dividers. Each of the three strings below has exactly one digit per divider.
    int dividers;
    // Direction digit per divider. In the grid kinds, 1 marks a row separator and 2 a column
    // separator, as the swim-lane and partition cases below show.
    const char* directions;
    // Like the clamped string, this holds a 0 or 1 per divider, which must equal what the matching
    // divider query returns for that index.
    const char* changesOutline;
    const char* clamped;
};

// Zero-divider kinds carry empty strings, so the inner loop never reads them. The test asserts 174
// rows, so no kind can be skipped.
const KindRow kKindRows[] = {
    {1, 1, "1", "0", "1"},
    {2, 2, "11", "00", "11"},
    {3, 3, "111", "000", "111"},
    {4, 4, "1111", "0000", "1111"},
    {5, 5, "11111", "00000", "11111"},
    {6, 1, "0", "1", "0"},
    {7, 1, "0", "1", "1"},
    {8, 2, "01", "10", "11"},
    {9, 2, "02", "10", "11"},
    {10, 3, "012", "100", "111"},
    {11, 1, "0", "1", "0"},
    {12, 1, "0", "1", "0"},
    {13, 1, "0", "1", "0"},
    {14, 1, "0", "1", "0"},
    {15, 1, "0", "1", "0"},
    {16, 1, "0", "1", "0"},
    {17, 1, "0", "1", "0"},
    {18, 1, "0", "1", "0"},
    {19, 1, "0", "0", "0"},
    {20, 1, "0", "0", "0"},
    {21, 1, "2", "0", "1"},
    {22, 1, "0", "1", "0"},
    {23, 2, "22", "10", "01"},
    {24, 3, "111", "100", "011"},
    {25, 1, "0", "1", "0"},
    {26, 0, "", "", ""},
    {27, 1, "0", "1", "0"},
    {28, 0, "", "", ""},
    {29, 1, "0", "1", "0"},
    {30, 0, "", "", ""},
    {31, 1, "0", "1", "0"},
    {32, 0, "", "", ""},
    {33, 1, "0", "1", "0"},
    {34, 0, "", "", ""},
    {35, 1, "0", "1", "0"},
    {36, 0, "", "", ""},
    {37, 1, "0", "1", "0"},
    {38, 0, "", "", ""},
    {39, 1, "0", "1", "0"},
    {40, 0, "", "", ""},
    {41, 1, "0", "1", "0"},
    {42, 0, "", "", ""},
    {43, 1, "2", "0", "1"},
    {44, 2, "22", "00", "11"},
    {45, 3, "222", "000", "111"},
    {46, 4, "2222", "0000", "1111"},
    {47, 5, "22222", "00000", "11111"},
    {48, 6, "222222", "000000", "111111"},
    {49, 7, "2222222", "0000000", "1111111"},
    {50, 1, "0", "1", "1"},
    {51, 1, "0", "1", "1"},
    {52, 2, "11", "00", "11"},
    {53, 1, "0", "1", "0"},
    {54, 2, "02", "11", "00"},
    {55, 2, "02", "11", "00"},
    {56, 2, "02", "11", "00"},
    {57, 2, "02", "11", "00"},
    {58, 2, "01", "10", "01"},
    {59, 1, "0", "1", "0"},
    {60, 1, "1", "0", "0"},
    {61, 1, "2", "1", "0"},
    {62, 1, "2", "1", "0"},
    {63, 1, "0", "1", "1"},
    {64, 1, "0", "1", "1"},
    {65, 1, "2", "0", "1"},
    {66, 2, "22", "00", "11"},
    {67, 3, "222", "000", "111"},
    {68, 4, "2222", "0000", "1111"},
    {69, 5, "22222", "00000", "11111"},
    {70, 6, "222222", "000000", "111111"},
    {71, 7, "2222222", "0000000", "1111111"},
    {72, 1, "0", "1", "1"},
    {73, 1, "1", "0", "1"},
    {74, 2, "01", "10", "01"},
    {75, 3, "022", "100", "110"},
    {76, 3, "012", "100", "110"},
    {77, 4, "0122", "1000", "1101"},
    {78, 2, "02", "11", "11"},
    {79, 2, "02", "11", "11"},
    {80, 0, "", "", ""},
    {81, 0, "", "", ""},
    {82, 0, "", "", ""},
    {83, 0, "", "", ""},
    {84, 1, "2", "1", "0"},
    {85, 2, "01", "10", "01"},
    {86, 2, "12", "00", "10"},
    {87, 2, "12", "00", "10"},
    {88, 2, "12", "00", "10"},
    {89, 2, "12", "00", "10"},
    {90, 3, "112", "000", "110"},
    {91, 3, "112", "000", "110"},
    {92, 3, "112", "000", "110"},
    {93, 3, "112", "000", "110"},
    {94, 2, "12", "00", "10"},
    {95, 2, "12", "00", "10"},
    {96, 2, "12", "00", "10"},
    {97, 2, "12", "00", "10"},
    {98, 2, "12", "00", "10"},
    {99, 3, "112", "000", "110"},
    {100, 2, "12", "00", "10"},
    {101, 1, "2", "1", "0"},
    {102, 1, "2", "1", "0"},
    {103, 1, "2", "1", "0"},
    {104, 1, "2", "1", "0"},
    {105, 1, "1", "0", "1"},
    {106, 0, "", "", ""},
    {107, 0, "", "", ""},
    {108, 0, "", "", ""},
    {109, 0, "", "", ""},
    {110, 0, "", "", ""},
    {111, 0, "", "", ""},
    {112, 0, "", "", ""},
    {113, 0, "", "", ""},
    {114, 0, "", "", ""},
    {115, 0, "", "", ""},
    {116, 0, "", "", ""},
    {117, 0, "", "", ""},
    {118, 0, "", "", ""},
    {119, 2, "12", "00", "10"},
    {120, 2, "12", "00", "10"},
    {121, 0, "", "", ""},
    {122, 2, "12", "00", "00"},
    {123, 2, "12", "00", "10"},
    {124, 1, "0", "0", "0"},
    {125, 1, "2", "1", "0"},
    {126, 2, "12", "00", "10"},
    {127, 2, "12", "00", "10"},
    {128, 2, "12", "00", "10"},
    {129, 2, "12", "00", "10"},
    {130, 2, "12", "00", "10"},
    {131, 1, "0", "1", "0"},
    {132, 1, "0", "1", "0"},
    {133, 1, "0", "1", "0"},
    {134, 2, "21", "00", "01"},
    {135, 3, "211", "000", "011"},
    {136, 1, "2", "0", "0"},
    {137, 1, "2", "0", "0"},
    {138, 2, "22", "00", "01"},
    {139, 3, "222", "000", "011"},
    {140, 4, "2222", "0000", "0111"},
    {141, 2, "22", "10", "01"},
    {142, 3, "222", "100", "011"},
    {143, 4, "2222", "1000", "0111"},
    {144, 1, "0", "1", "0"},
    {145, 1, "0", "1", "0"},
    {146, 1, "0", "1", "0"},
    {147, 1, "1", "0", "1"},
    {148, 2, "11", "00", "11"},
    {149, 3, "111", "000", "111"},
    {150, 4, "1111", "0000", "1111"},
    {151, 5, "11111", "00000", "11111"},
    {152, 6, "111111", "000000", "111111"},
    {153, 7, "1111111", "0000000", "1111111"},
    {154, 2, "12", "00", "11"},
    {155, 3, "122", "000", "111"},
    {156, 3, "112", "000", "111"},
    {157, 4, "1122", "0000", "1111"},
    {158, 4, "1112", "0000", "1111"},
    {159, 4, "1222", "0000", "1111"},
    {160, 5, "11122", "00000", "11111"},
    {161, 5, "11222", "00000", "11111"},
    {162, 6, "111222", "000000", "111111"},
    {163, 0, "", "", ""},
    {164, 0, "", "", ""},
    {165, 0, "", "", ""},
    {166, 0, "", "", ""},
    {167, 0, "", "", ""},
    {168, 0, "", "", ""},
    {169, 0, "", "", ""},
    {170, 0, "", "", ""},
    {171, 0, "", "", ""},
    {172, 0, "", "", ""},
    {173, 0, "", "", ""},
    {174, 0, "", "", ""},
};

} // namespace

TEST(SpecialKinds, NamesMatchWholeAndCaseSensitive)
{
    // Names map to kinds only on an exact, case-sensitive match: a capital, a trailing space or a
    // truncated name gives 0. Several names share a kind, such as "note" and "dog ear" (6) or
    // "[swim lanes 3]" and "[partition 1x3]" (66). "[partition 1x1]" names no kind.
    const struct { const char* name; int kind; } cases[] = {
        {"box r2", 1}, {"Box r2", 0}, {"box r2 ", 0}, {"box r", 0}, {"", 0},
        {"class/object r2", 1}, {"note", 6}, {"dog ear", 6}, {"state", 22}, {"[state]", 25},
        {"[swim lanes 3]", 66}, {"[partition 1x3]", 66}, {"[swim lanes 8]", 71},
        {"[partition 3x1]", 148}, {"[partition 8x1]", 153}, {"[partition 4x4]", 162},
        {"[partition 4x3]", 160}, {"[partition 1x1]", 0}, {"action", 144}, {"action dc", 132},
        {"activity", 101}, {"[activity]", 103}, {"arc sides", 102}, {"condition notxt", 164},
        {"condition", 163}, {"control", 174}, {"[artifact r2]", 122}, {"usecase r2", 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSpecialKindFromName(c.name), c.kind) << c.name;
}

TEST(SpecialKinds, EveryKindHasItsDividerRules)
{
    // Kinds 0 and 175 lie just outside the table and report no dividers.
    ASSERT_EQ(std::size(kKindRows), 174u);
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.kind);
        ASSERT_EQ(SpecialDividerCount(row.kind), row.dividers);
        for (int i = 0; i < row.dividers; ++i) {
            // Each digit character becomes its number by subtracting '0', so "02" gives 0 for
            // divider 0 and 2 for divider 1.
            EXPECT_EQ(SpecialDividerDirection(row.kind, i), row.directions[i] - '0') << i;
            EXPECT_EQ(SpecialDividerChangesOutline(row.kind, i), row.changesOutline[i] - '0') << i;
            EXPECT_EQ(SpecialDividerClamped(row.kind, i), row.clamped[i] - '0') << i;
        }
    }
    EXPECT_EQ(SpecialDividerCount(0), 0);
    EXPECT_EQ(SpecialDividerCount(175), 0);
}

TEST(SpecialKinds, GridSeparatorsMoveAcrossTheirLanes)
{
    // One-row grids (swim lanes) only have column separators, one-column
    // grids only row separators.
    const struct { const char* name; int rows, cols; const char* dirs; } cases[] = {
        {"[swim lanes 3]", 1, 3, "22"},
        {"[partition 3x1]", 3, 1, "11"},
        {"[partition 4x4]", 4, 4, "111222"},
        {"[partition 2x3]", 2, 3, "122"},
    };
    // A grid of r rows and c columns has r - 1 row separators followed by c - 1 column separators.
    // A 4x4 grid gives 3 + 3 = 6 dividers, "111222", and 2x3 gives one row separator and then two
    // column ones.
    for (const auto& c : cases) {
        const int kind = GetSpecialKindFromName(c.name);
        int rows, cols;
        GetPartitionGrid(kind, rows, cols);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(cols, c.cols) << c.name;
        EXPECT_TRUE(IsGridKind(kind));
        ASSERT_EQ(SpecialDividerCount(kind), static_cast<int>(strlen(c.dirs))) << c.name;
        for (int i = 0; c.dirs[i]; ++i)
            EXPECT_EQ(SpecialDividerDirection(kind, i), c.dirs[i] - '0') << c.name << i;
    }
    int rows, cols;
    // Kind 60 is not a grid, and its rows and columns add up to 0.
    GetPartitionGrid(60, rows, cols);
    EXPECT_EQ(rows + cols, 0);
}

TEST(SpecialKinds, SectionRulesAndTheirOthersColumn)
{
    // Section numbers from 4 up share the others column: kind 13 section 7 gives 3, and kind 21
    // section 31 gives 4. Kind 0 gives 0.
    const struct { int kind, section, rule; } cases[] = {
        {13, 7, 3}, {16, 0, 7}, {1, 0, 2}, {1, 1, 0}, {24, 1, 2}, {54, 1, 6}, {75, 2, 1},
        {77, 3, 1}, {77, 4, 0}, {90, 2, 3}, {138, 0, 1}, {146, 0, 1}, {147, 0, 0}, {0, 0, 0},
        {21, 31, 4}, {50, 0, 8}, {64, 0, 4}, {136, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpecialSectionResizeRule(c.kind, c.section), c.rule) << c.kind << "/" << c.section;
}

TEST(SpecialKinds, EveryDividerOfATemplateOutlineHasAHandle)
{
    // For each template outline the divider count matches the handles: every index from 0 to n - 1
    // has one, and n and -1 are refused.
    for (int kind = 1; kind <= 174; ++kind) {
        SCOPED_TRACE(kind);
        const CFigSymbol s = TemplateSymbol(kind);
        const int n = s.GetDividerCount();
        CPoint pt;
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(s.GetDividerHandle(i, pt, UnitRect())) << i;
        EXPECT_FALSE(s.GetDividerHandle(n, pt, UnitRect()));
        EXPECT_FALSE(s.GetDividerHandle(-1, pt, UnitRect()));
    }
}

TEST(SpecialKinds, HooksGiveKindsToSymbolsAndCheckKind101)
{
    // The template outline passes the outline check that kind 101 needs, so naming it "round
    // sides" keeps kind 101, unlike the plain rectangle below.
    CFigSymbol round = TemplateSymbol(101);
    round.SetName("round sides");
    round.ComputeReshapeKind();
    EXPECT_EQ(round.Reshape, 101);
    // The same name over an outline that is not a 69-point frame is ordinary.
    SymbolBuilder b;
    b.Outline([](COutlineWriter& w) { w.Rect(kOpRect, CFltRect(0, 0, 2048, 2048)); });
    b.sym.SetName("activity");
    b.sym.ComputeReshapeKind();
    EXPECT_EQ(b.sym.Reshape, 0);
    // Kind 1 has no such check, so "box r2" over the same plain rectangle still becomes 1.
    b.sym.SetName("box r2");
    b.sym.ComputeReshapeKind();
    EXPECT_EQ(b.sym.Reshape, 1);
}

TEST(SpecialKinds, CompartmentLayoutFollowsKindSwitchAndAltKey)
{
    // The alt-key query is a callback the test swaps in. Setting the captured flag makes every
    // listed kind turn the compartment layout off.
    bool alt = false;
    SetAltKeyQuery([&alt] { return alt; });
    // Kind 0 uses the layout only when the symbol has frames. Among the other listed kinds, only
    // 1, 144 and 22 use it with no frames.
    const struct { int kind; int frames; int uses; } cases[] = {
        {1, 0, 1}, {0, 0, 0}, {0, 1, 1}, {61, 0, 0}, {66, 0, 0}, {150, 0, 0}, {60, 0, 0},
        {62, 0, 0}, {84, 0, 0}, {125, 0, 0}, {132, 0, 0}, {133, 0, 0}, {145, 0, 0}, {144, 0, 1},
        {22, 0, 1},
    };
    for (const auto& c : cases) {
        CFigSymbol s;
        s.Reshape = c.kind;
        s.m_nFrames = c.frames;
        EXPECT_EQ(s.UsesSpecialLayout(), c.uses) << c.kind;
        alt = true;
        EXPECT_EQ(s.UsesSpecialLayout(), 0) << c.kind;
        alt = false;
    }
    CFigSymbol box;
    box.Reshape = 1;
    // Disabling the layout turns it off for kind 1 and makes the box keep its anchoring. Resetting
    // the program state clears that flag, and the alt query is set back to false before the layout
    // is checked again.
    SetSpecialLayoutDisabled(true);
    EXPECT_EQ(box.UsesSpecialLayout(), 0);
    EXPECT_EQ(box.KeepsAnchoring(), 1);
    ResetProgramState();
    EXPECT_FALSE(IsSpecialLayoutDisabled());
    SetAltKeyQuery([] { return false; });
    EXPECT_EQ(box.UsesSpecialLayout(), 1);
    EXPECT_EQ(box.KeepsAnchoring(), 0);
    // Kind 59 keeps its anchoring even while the layout is on.
    box.Reshape = 59;
    EXPECT_EQ(box.KeepsAnchoring(), 1);
}

TEST(SpecialKinds, OnlyTheListedKindsKeepTheirAnchoring)
{
    // With the compartment layout on, a symbol keeps its anchoring only for
    // the frames that do not lay out their text: "dog ear", "double
    // rectangle", "bevel", "subsystem2", "model2", "node" and "[node]".
    SetAltKeyQuery([] { return false; });
    // Kinds that do not use the layout are skipped; the anchoring rule is checked only for those
    // that do.
    for (int kind = 1; kind <= 162; ++kind) {
        CFigSymbol s;
        s.Reshape = kind;
        if (!s.UsesSpecialLayout())
            continue;
        const bool keeps = kind == 6 || kind == 19 || kind == 20 || kind == 54 || kind == 56 || kind == 59 ||
                           kind == 131;
        EXPECT_EQ(s.KeepsAnchoring(), keeps ? 1 : 0) << kind;
    }
}

TEST(SpecialKinds, CompartmentTextExcludesTheShapesWithoutIt)
{
    // Every listed kind except 0, 80 and 163 has compartments. Only 1, 103, 132, 144 and 146 among
    // them carry text in those compartments.
    const struct { int kind; int compartments, text; } cases[] = {
        {1, 1, 1}, {60, 1, 0}, {62, 1, 0}, {84, 1, 0}, {101, 1, 0}, {102, 1, 0}, {103, 1, 1},
        {104, 1, 0}, {125, 1, 0}, {132, 1, 1}, {144, 1, 1}, {145, 1, 0}, {146, 1, 1},
        {0, 0, 0}, {80, 0, 0}, {163, 0, 0},
    };
    for (const auto& c : cases) {
        CFigSymbol s;
        s.Reshape = c.kind;
        EXPECT_EQ(s.HasCompartments(), c.compartments) << c.kind;
        EXPECT_EQ(s.HasCompartmentText(), c.text) << c.kind;
    }
}

TEST(SpecialKinds, ArrowsMaskTheMarginsTheirHeadsTake)
{
    const struct { int kind, box; int l, r, t, b; } cases[] = {
        {11, 0, 0, 0, 1, 1}, {12, 0, 0, 1, 1, 1}, {14, 0, 1, 0, 1, 1}, {16, 0, 1, 1, 1, 0},
        {17, 0, 1, 1, 0, 1}, {21, 0, 1, 1, 1, 1}, {21, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 1},
    };
    // The box index matters: kind 21 keeps every margin for box 0 but clears the right one for box
    // 1, and kind 1 clears none.
    for (const auto& c : cases) {
        CFigSymbol s;
        s.Reshape = c.kind;
        // All four margins start set, so a 0 in the result means the kind cleared that margin.
        int l = 1, r = 1, t = 1, b = 1;
        s.MaskTextMargins(c.box, l, r, t, b);
        // The flags are packed into one number as the digits l, r, t, b. Kind 12 box 0 gives 0111,
        // with only the left margin cleared.
        EXPECT_EQ(l * 1000 + r * 100 + t * 10 + b, c.l * 1000 + c.r * 100 + c.t * 10 + c.b) << c.kind;
    }
    // A second table with as many boxes as the first keeps every margin.
    CFigSymbol s;
    s.Reshape = 11;
    // With one text box and one frame, kind 11 keeps all four margins, while the table above
    // clears its left and right ones.
    s.m_nTextBoxes = s.m_nFrames = 1;
    int l = 1, r = 1, t = 1, b = 1;
    s.MaskTextMargins(0, l, r, t, b);
    EXPECT_EQ(l + r + t + b, 4);
}

TEST(SpecialKinds, DividerForSectionTurnsOrRescalesTheShift)
{
    // "qfr below": divider 0 is the first point of its line.
    SymbolBuilder b;
    // The frame's inner corners at 512 and 1536 of 2048 put divider 0 on the line from (512, 1024)
    // to (1536, 1024), whose first point maps to x 50 in a width of 200.
    const CFltPoint frame[9] = {{0, 0}, {2048, 0}, {2048, 1024}, {1536, 1024}, {1536, 2048},
                                {512, 2048}, {512, 1024}, {0, 1024}, {0, 0}};
    b.Outline([&](COutlineWriter& w) {
        w.Points(kOpPolyline, frame, 9);
        w.Line({512, 1024}, {1536, 1024});
    });
    // Kind 50 negates the shift for section 1 and rescales it for section 0 against the rect's
    // width of 200.
    b.sym.Reshape = 50;
    const CRect rect(0, 0, 200, 100);   // divider 0 at x 50, centre 100
    const struct { int section; LONG dx; int divider; LONG outDx; int rescaled; } cases[] = {
        {1, 30, 0, -30, 0},
        {0, 50, 0, 10, 1},    // (1 - 200 / 250) × (100 - 50) + 0.5 = 10.5
        {0, -100, 0, -49, 1}, // (1 - 200 / 100) × 50 + 0.5 = -49.5, toward zero
        // W + dx = 0: the formula would divide by zero and turn an infinite
        // value into an integer (undefined, caught by the sanitizers); the
        // shift is left as it is.
        {0, -200, 0, -200, 0},
        {2, 30, -1, 0, 0},
    };
    // Section 2 has no divider: the result is -1 and the shift's x is cleared to 0.
    for (const auto& c : cases) {
        // The vertical component 7 must come back untouched in every case, since only x is turned
        // or rescaled here.
        POINT shift{c.dx, 7};
        int rescaled = -1;
        EXPECT_EQ(b.sym.GetDividerForSection(c.section, shift, rect, rescaled), c.divider) << c.section;
        EXPECT_EQ(shift.x, c.outDx) << c.section << " " << c.dx;
        EXPECT_EQ(shift.y, 7);
        EXPECT_EQ(rescaled, c.rescaled);
    }
    CFigSymbol rows;
    // Kind 4 maps section n to divider n for its four dividers and clears x. Section 4 is past the
    // last divider and gives -1.
    rows.Reshape = 4;
    POINT shift{5, 6};
    int rescaled;
    EXPECT_EQ(rows.GetDividerForSection(3, shift, rect, rescaled), 3);
    EXPECT_EQ(shift.x, 0);
    EXPECT_EQ(rows.GetDividerForSection(4, shift, rect, rescaled), -1);
    // In the kind table, kind 8's divider 0 has direction 0 and keeps the shift, while divider 1
    // has direction 1 and has its x cleared.
    rows.Reshape = 8;
    shift = {5, 6};
    EXPECT_EQ(rows.GetDividerForSection(0, shift, rect, rescaled), 0);
    EXPECT_EQ(shift.x, 5);
    EXPECT_EQ(rows.GetDividerForSection(1, shift, rect, rescaled), 1);
    EXPECT_EQ(shift.x, 0);
}

TEST(SpecialKinds, TextBoxesGrowWhileTheirDividerLeavesRoom)
{
    // A package whose tab corner (frame vertex 2) sits at a chosen x.
    auto package = [](float cornerX) {
        SymbolBuilder b;
        const CFltPoint frame[7] = {{0, 0}, {cornerX, 0}, {cornerX, 256}, {2048, 256},
                                    {2048, 2048}, {0, 2048}, {0, 0}};
        b.Outline([&](COutlineWriter& w) {
            w.Points(kOpPolyline, frame, 7);
            w.Line({0, 256}, {cornerX, 256});
        });
        b.sym.Reshape = 7;
        return b.sym;
    };
    const CRect r = UnitRect();
    // Box 0 can grow while the corner lies left of the right edge minus 1, and box 1 cannot. With
    // the last argument 0, box 0 of the package cannot grow either.
    EXPECT_EQ(package(1000).CanGrowTextBox(0, r, 1), 1);
    EXPECT_EQ(package(1000).CanGrowTextBox(1, r, 1), 0);
    EXPECT_EQ(package(2048).CanGrowTextBox(0, r, 1), 0);   // not left of right - 1
    EXPECT_EQ(package(2047).CanGrowTextBox(0, r, 1), 1);
    EXPECT_EQ(package(1000).CanGrowTextBox(0, r, 0), 0);
    // Fragments: the name tab grows down while it is above the first operand line.
    CFigSymbol frag = TemplateSymbol(139);
    // The fragment template can grow its name tab even with the last argument 0, unlike the
    // package.
    EXPECT_EQ(frag.CanGrowTextBox(0, r, 0), 1);
    EXPECT_EQ(frag.CanGrowTextBox(1, r, 0), 0);
}


// Each of the 168 names gives its kind, by itself and to a symbol named so;
// the same name in another case, or with a space after it, is ordinary.
TEST(SpecialKinds, EveryNameGivesItsKind)
{
    // The name list holds 168 entries. Each is checked as written, upper-cased and with a trailing
    // space.
    ASSERT_EQ(std::size(kSpecialNames), 168u);
    for (const SpecialName& n : kSpecialNames) {
        EXPECT_EQ(GetSpecialKindFromName(n.name), n.kind) << n.name;
        std::string upper = n.name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(GetSpecialKindFromName(upper), 0) << upper;
        EXPECT_EQ(GetSpecialKindFromName(std::string(n.name) + " "), 0) << n.name;
        if (n.kind == 101)
            continue;   // kept only for an outline with a divider handle
        // A symbol given the name takes the same kind through ComputeReshapeKind.
        CFigSymbol s;
        s.SetName(n.name);
        s.ComputeReshapeKind();
        EXPECT_EQ(s.Reshape, n.kind) << n.name;
    }
}

// The four "qfr" kinds: which section turns the shift round and which has it
// rescaled, across (50, 51) or up and down (63, 64).
TEST(SpecialKinds, QfrKindsTurnOneSectionAndRescaleTheOther)
{
    const struct {
        int kind;
        int turned, rescaledSection;
        bool horizontal;
    } cases[] = {{50, 1, 0, true}, {51, 0, 1, true}, {63, 1, 0, false}, {64, 0, 1, false}};
    const CRect rect(0, 0, 200, 100);
    for (const auto& c : cases) {
        // Template symbols have a divider handle, so the rescaled section really is rescaled.
        const CFigSymbol s = TemplateSymbol(c.kind);
        POINT shift{30, 20};
        int rescaled = -1;
        EXPECT_EQ(s.GetDividerForSection(c.turned, shift, rect, rescaled), 0) << c.kind;
        EXPECT_EQ(rescaled, 0) << c.kind;
        // Turning negates x for the horizontal kinds 50 and 51 and y for the vertical kinds 63 and
        // 64, and leaves the other component as given.
        EXPECT_EQ(shift.x, c.horizontal ? -30 : 30) << c.kind;
        EXPECT_EQ(shift.y, c.horizontal ? 20 : -20) << c.kind;
        shift = {30, 20};
        EXPECT_EQ(s.GetDividerForSection(c.rescaledSection, shift, rect, rescaled), 0) << c.kind;
        EXPECT_EQ(rescaled, 1) << c.kind;
        // Rescaling acts only along the kind's own axis, so the other component keeps its value.
        EXPECT_EQ(c.horizontal ? shift.y : shift.x, c.horizontal ? 20 : 30) << c.kind;
        // Without a divider handle (no outline) divider 0 still serves the
        // section; there is no handle to rescale the shift by.
        CFigSymbol bare;
        bare.Reshape = c.kind;
        shift = {30, 20};
        EXPECT_EQ(bare.GetDividerForSection(c.rescaledSection, shift, rect, rescaled), 0) << c.kind;
        EXPECT_EQ(rescaled, 0) << c.kind;
        EXPECT_EQ(shift.x, 30) << c.kind;
        EXPECT_EQ(shift.y, 20) << c.kind;
    }
}

TEST(SpecialKinds, EveryKindGivesEachSectionItsResizeRule)
{
    // The whole rule table, sections 0..3 and the "others" column (section 4
    // and up); every kind not listed gives 0 to every section.
    struct Rule {
        std::initializer_list<std::pair<int, int>> kinds;
        int rules[5];
    };
    // Each row lists inclusive kind ranges, then the rules for sections 0 to 3 and the others
    // column. For example, kinds 75 and 76 give 1 to sections 0 and 2 and 0 everywhere else.
    const Rule table[] = {
        {{{13, 14}, {31, 31}, {33, 33}}, {3, 3, 3, 3, 3}},
        {{{16, 16}, {37, 37}}, {7, 7, 7, 7, 7}},
        {{{21, 21}}, {4, 4, 4, 4, 4}},
        {{{11, 12}, {15, 15}, {17, 18}, {27, 27}, {29, 29}, {35, 35}, {39, 39}, {41, 41}}, {1, 1, 1, 1, 1}},
        {{{1, 5}, {51, 51}}, {2, 0, 0, 0, 0}},
        {{{24, 24}, {58, 58}, {74, 74}, {85, 85}}, {1, 2, 0, 0, 0}},
        {{{50, 50}}, {8, 0, 0, 0, 0}},
        {{{54, 54}, {56, 56}}, {1, 6, 0, 0, 0}},
        {{{63, 63}}, {6, 0, 0, 0, 0}},
        {{{55, 55}, {57, 57}, {78, 79}}, {1, 1, 0, 0, 0}},
        {{{73, 73}, {105, 105}, {134, 135}}, {4, 2, 0, 0, 0}},
        {{{64, 64}, {136, 137}}, {4, 0, 0, 0, 0}},
        {{{75, 76}}, {1, 0, 1, 0, 0}},
        {{{77, 77}}, {1, 0, 0, 1, 0}},
        {{{86, 89}, {94, 98}, {100, 100}, {119, 120}, {123, 123}, {126, 130}}, {2, 3, 0, 0, 0}},
        {{{6, 6}, {59, 59}, {131, 131}}, {3, 0, 0, 0, 0}},
        {{{90, 93}, {99, 99}}, {2, 0, 3, 0, 0}},
        {{{7, 10}, {19, 20}, {22, 23}, {25, 25}, {53, 53}, {72, 72}, {124, 124}, {132, 133}, {138, 146}},
         {1, 0, 0, 0, 0}},
    };
    // Kinds 0 and 175 are included to check where the table ends. No two rows share a kind, so at
    // most one row matches.
    for (int kind = 0; kind <= 175; ++kind) {
        const int* want = nullptr;
        for (const Rule& r : table)
            for (const auto& [lo, hi] : r.kinds)
                if (kind >= lo && kind <= hi)
                    want = r.rules;
        // Sections 4 to 6 all read the last column through std::min, so sections 5 and 6 must give
        // the same rule as section 4.
        for (int section = 0; section <= 6; ++section)
            EXPECT_EQ(SpecialSectionResizeRule(kind, section), want ? want[std::min(section, 4)] : 0)
                << kind << "/" << section;
    }
}
