// The outline byte code: payload sizes, the validator's refusals and the
// bounded walker.
#include "shapes/COutlineWriter.h"
#include "shapes/OutlineProgram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A program with every drawing opcode in an outline sub-program, and the
// offsets at which each operation starts.
struct EveryOpProgram {
    // The 4096-byte area starts filled with 0xEE, so any byte the writer leaves unset keeps that
    // value rather than zero.
    std::vector<BYTE> bytes = std::vector<BYTE>(4096, 0xEE);
    // Each entry is recorded before its operation is written, so the offset is that of the opcode
    // byte, not of the payload.
    std::vector<std::pair<BYTE, int>> ops;   // opcode, start offset
    int length = 0;

    EveryOpProgram()
    {
        COutlineWriter w(bytes.data(), static_cast<int>(bytes.size()));
        const CFltRect r(10, 20, 300, 400);
        const CFltPoint pts[3] = {{1, 2}, {3, 4}, {5, 6}};
        auto mark = [&](BYTE op) { ops.push_back({op, w.Pos()}); };
        mark(kOpRect); w.Rect(kOpRect, r);
        mark(kOpPolyline); w.Points(kOpPolyline, pts, 3);
        // The polygon gets only two points, so its size (1 + 4 + 32) differs from the three-point
        // polyline's.
        mark(kOpPolygon); w.Points(kOpPolygon, pts, 2);
        mark(kOpEllipse); w.Rect(kOpEllipse, r);
        mark(kOpRoundRect); w.RoundRect(r, {30, 40});
        mark(kOpArc); w.ArcLike(kOpArc, r, pts[0], pts[1]);
        mark(kOpChord); w.ArcLike(kOpChord, r, pts[0], pts[1]);
        mark(kOpPie); w.ArcLike(kOpPie, r, pts[0], pts[1]);
        mark(kOpLine); w.Line(pts[0], pts[2]);
        mark(kOpCircle); w.Circle({1024, 1024}, 500);
        // The end byte is marked too, which makes eleven entries, the last of size 1.
        mark(kOpEndOutline); w.End(kOpEndOutline);
        length = w.Pos();
        // All eleven operations fit well inside the 4096 bytes, so the writer must not report an
        // overflow here.
        EXPECT_TRUE(w.Ok());
    }
};

// Validates a single sub-program that starts at offset 0 and ends at kOpEndOutline, in an area of
// kFigSymbolProgramSize bytes.
bool Valid(const EveryOpProgram& p, int length, OutlineOpSet set = OutlineOpSet::FigureSymbol)
{
    const OutlineSubProgram sub{0, kOpEndOutline};
    return ValidateOutlineProgram(p.bytes.data(), length, kFigSymbolProgramSize, &sub, 1, set);
}

} // namespace

TEST(OutlineProgram, EveryOpcodeAdvancesByItsDocumentedSize)
{
    EveryOpProgram p;
    // Opcode byte plus payload: 32, 4 + 16n, 32, 48, 64, 64, 64, 32, 24.
    const int expected[] = {33, 1 + 4 + 48, 1 + 4 + 32, 33, 49, 65, 65, 65, 33, 25, 1};
    ASSERT_EQ(p.ops.size(), std::size(expected));
    for (size_t i = 0; i < p.ops.size(); ++i) {
        // The size is asked for at each recorded offset, with the program length as the bound.
        EXPECT_EQ(OutlineOpSize(p.bytes.data(), p.length, p.ops[i].second), expected[i])
            << "opcode " << int(p.ops[i].first);
        // Each operation must start exactly where the previous one's size ends, so the sizes tile
        // the program with no gaps.
        if (i + 1 < p.ops.size()) {
            EXPECT_EQ(p.ops[i].second + expected[i], p.ops[i + 1].second);
        }
    }
    std::vector<BYTE> visited;
    EXPECT_TRUE(WalkSubProgram(p.bytes.data(), p.length, 0, kOpEndOutline,
                               [&](BYTE op, BYTE* payload) {
                                   visited.push_back(op);
                                   // The walker hands each callback a pointer one past the opcode
                                   // byte, that is, to the payload.
                                   EXPECT_EQ(payload - p.bytes.data(), p.ops[visited.size() - 1].second + 1);
                               }));
    // The end byte stops the walk without a callback, so there is one visit fewer than there are
    // recorded entries.
    EXPECT_EQ(visited.size(), p.ops.size() - 1);
    EXPECT_EQ(OutlineFixedPayload(kOpRoundRect), 48);
    // A point list has no fixed payload, so -1 is returned; its size depends on the count stored
    // in the program.
    EXPECT_EQ(OutlineFixedPayload(kOpPolyline), -1);
}

TEST(OutlineProgram, ValidatorRefusesMalformedPrograms)
{
    EveryOpProgram p;
    EXPECT_TRUE(Valid(p, p.length));
    // Without its end byte the sub-program runs off the end.
    EXPECT_FALSE(Valid(p, p.length - 1));
    // A payload cut by the length.
    EXPECT_FALSE(Valid(p, p.ops[1].second + 10));
    // Circles are figure-symbol operations only.
    EXPECT_FALSE(Valid(p, p.length, OutlineOpSet::EndSymbol));
    struct Patch { const char* what; int op; BYTE value; };
    // Index 0 is the rectangle, 3 the ellipse and 8 the line; each patch overwrites that
    // operation's opcode byte.
    for (const Patch& c : {Patch{"unknown opcode", 0, 0x7F}, Patch{"hot zone inside", 0, kOpHot},
                           Patch{"fill end in outline", 3, kOpEndFill}, Patch{"zero opcode", 8, 0}}) {
        EveryOpProgram q;
        q.bytes[q.ops[c.op].second] = c.value;
        EXPECT_FALSE(Valid(q, q.length)) << c.what;
    }
    // Negative and oversized point counts.
    for (int32_t n : {-1, 0x7FFFFFFF, 1000}) {
        EveryOpProgram q;
        // The polyline's 4-byte count sits right after its opcode byte.
        std::memcpy(q.bytes.data() + q.ops[1].second + 1, &n, 4);
        EXPECT_FALSE(Valid(q, q.length)) << n;
    }
    // Length beyond the area, a start outside the program.
    const OutlineSubProgram outside{p.length, kOpEndOutline};
    EXPECT_FALSE(ValidateOutlineProgram(p.bytes.data(), p.length, kFigSymbolProgramSize, &outside, 1,
                                        OutlineOpSet::FigureSymbol));
    // A length of 5000 is refused because it is larger than the area size of 4096, even with no
    // sub-programs to check.
    EXPECT_FALSE(ValidateOutlineProgram(p.bytes.data(), 5000, 4096, nullptr, 0, OutlineOpSet::EndSymbol));
}

TEST(OutlineProgram, TextBoxesMustFitAndStayWithinTheirLimit)
{
    std::vector<BYTE> bytes(kFigSymbolProgramSize, 0);
    bytes[0] = kOpEndOutline;
    const OutlineSubProgram sub{0, kOpEndOutline};
    // The last two arguments give the text boxes' start offset and count, with each box taking 32
    // bytes.
    auto ok = [&](int length, int pos, int count) {
        return ValidateOutlineProgram(bytes.data(), length, kFigSymbolProgramSize, &sub, 1,
                                      OutlineOpSet::FigureSymbol, pos, count);
    };
    // Two boxes starting at offset 1 end at 65, so length 65 just fits them and 64 is refused.
    EXPECT_TRUE(ok(1 + 32 * 2, 1, 2));
    EXPECT_FALSE(ok(1 + 32 * 2 - 1, 1, 2));
    EXPECT_TRUE(ok(1 + 32 * 32, 1, 32));
    // 33 boxes are refused even though the length covers them, so at most 32 are allowed.
    EXPECT_FALSE(ok(1 + 32 * 33, 1, 33));
    EXPECT_FALSE(ok(100, -1, 1));
    EXPECT_FALSE(ok(100, 1, -1));
}

TEST(OutlineProgram, WalkerStopsAtTheLengthOfAnUncheckedProgram)
{
    EveryOpProgram p;
    int visits = 0;
    // Cut inside the polyline's points: the walk stops there and reports it.
    EXPECT_FALSE(WalkSubProgram(p.bytes.data(), p.ops[1].second + 20, 0, kOpEndOutline,
                                [&](BYTE, BYTE*) { ++visits; }));
    // Only the rectangle gets a callback: the polyline's payload runs past the length, so it is
    // not visited.
    EXPECT_EQ(visits, 1);
}

TEST(OutlineProgram, WriterRefusesWhatDoesNotFit)
{
    BYTE area[40] = {};
    COutlineWriter w(area, sizeof area);
    w.Rect(kOpRect, CFltRect(0, 0, 1, 1));
    EXPECT_TRUE(w.Ok());
    w.Line({0, 0}, {1, 1});
    EXPECT_FALSE(w.Ok());
    // The line needs 33 more bytes and only 7 are left, so it is refused whole and the position
    // stays after the rectangle.
    EXPECT_EQ(w.Pos(), 33);
}

// A point list may be empty: such an operation is just its count, and the
// program stays well-formed.
TEST(OutlineProgram, AnEmptyPointListIsWellFormed)
{
    std::vector<BYTE> bytes(64, 0xEE);
    COutlineWriter w(bytes.data(), static_cast<int>(bytes.size()));
    w.Points(kOpPolyline, nullptr, 0);
    w.End(kOpEndOutline);
    ASSERT_TRUE(w.Ok());
    // Opcode byte plus a 4-byte count of zero gives 5.
    EXPECT_EQ(OutlineOpSize(bytes.data(), w.Pos(), 0), 5);
    const OutlineSubProgram sub{0, kOpEndOutline};
    EXPECT_TRUE(ValidateOutlineProgram(bytes.data(), w.Pos(), kFigSymbolProgramSize, &sub, 1,
                                       OutlineOpSet::FigureSymbol));
}
