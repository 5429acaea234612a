// The UML containers library: components and classes drawn as containers
// of parts, the parts, the ports on a container's border and the sockets of
// required interfaces. Their names give the kinds that UML diagrams treat
// specially: a container is a node that interfaces join, a port sits on a
// container's side, a socket is an interface like the lollipop of the class
// library.
#include "ContentLibraries.h"

#include <cmath>

namespace {
using P = SymbolSketch::Pt;
using B = SymbolSketch::Box;

constexpr double kPi = 3.14159265358979323846;

// A container: a name at the top and room for parts below it.
SymbolSketch Container(const std::string& name)
{
    const double w = kInch * 2.2, h = kInch * 1.5, nameH = kInch * 0.3;
    SymbolSketch s = RectFrame(name, int(w), int(h));
    s.TextBox({6, 4, w - 6, nameH});
    return s;
}

// A part inside a container: a box with its name in the middle.
SymbolSketch Part()
{
    const double w = kInch * 1.0, h = kInch * 0.5;
    SymbolSketch s = RectFrame("part", int(w), int(h));
    s.TextBox({4, 4, w - 4, h - 4});
    return s;
}

// A port: a small square that sits on its container's side.
SymbolSketch Port()
{
    const double d = kInch * 0.15;
    SymbolSketch s = RectFrame("port", int(d), int(d));
    s.FixedAspect();
    return s;
}

// A port of several interfaces: a bar along the container's side.
SymbolSketch ComplexPort(bool horizontal)
{
    const double along = kInch * 0.6, across = kInch * 0.15;
    return RectFrame(horizontal ? "complex port horz" : "complex port vert", int(horizontal ? along : across),
                     int(horizontal ? across : along));
}

// The half circle of a socket, opening towards `open` (0 right, 1 left,
// 2 up, 3 down): its ends on the open side, its back on the other. The
// socket cups the lollipop of a provided interface, so its circle is a
// little larger than the lollipop.
SymbolSketch Socket(const std::string& name, int open)
{
    const double r = kInch * 0.16;
    const bool across = open >= 2;   // opening up or down: twice as wide as high
    const double w = across ? 2 * r : r, h = across ? r : 2 * r;
    // The circle's centre sits on the open side's middle.
    const P centre = open == 0 ? P{w, r} : open == 1 ? P{0, r} : open == 2 ? P{r, 0} : P{r, h};
    // The back's middle lies opposite the opening: angle 180 degrees for an
    // opening to the right, 0 to the left, 90 (down in the figure) for an
    // opening upwards, 270 downwards.
    const double back = open == 0 ? kPi : open == 1 ? 0 : open == 2 ? kPi / 2 : -kPi / 2;
    constexpr int kSteps = 16;
    std::vector<P> arc;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = back - kPi / 2 + kPi * i / kSteps;
        arc.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    SymbolSketch s(name, int(w), int(h));
    s.Polyline(arc).HotZone(arc);
    return s;
}
} // namespace

std::vector<SymbolSketch> UmlContainerShapes()
{
    std::vector<SymbolSketch> v;
    v.push_back(Container("component container"));
    v.push_back(Container("class/object container"));
    v.push_back(Part());
    v.push_back(Port());
    v.push_back(ComplexPort(true));
    v.push_back(ComplexPort(false));
    v.push_back(Socket("socket", 0));
    v.push_back(Socket("socket left", 1));
    v.push_back(Socket("socket up", 2));
    v.push_back(Socket("socket down", 3));
    return v;
}
