#pragma once
// The canvas of the Voronoi test window: it runs one of eight built-in tests
// (a set of sites), computes their diagram clipped to the canvas's bounds,
// and paints the edges with the sites over them; on request it writes the
// diagram's text to the log.
#include <memory>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "framework/gui/Canvas.h"
#include "numeric/cVoronoi.h"

namespace tv {

class OStream;

class VCanvas : public fw::Canvas {
public:
    VCanvas(QWidget* parent, const QString& name, int index = -1);

    // The diagram of the last test; none until the canvas opens.
    std::unique_ptr<cVoronoi> vor;
    // The sites of the last test, in the order the test appended them.
    fw::Array<fw::Ref<cLocation>> loc;

    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    void Event_Open() override;
    void DoPaint(fw::Graphics& g);
    // One line per edge, from va to vb, in the current colour.
    void DrawVoronoi(fw::Graphics& g);
    // A filled 4 × 4 square centred on each site.
    void DrawLocations(fw::Graphics& g);
    void DoOpen();
    // Runs the test of that name ("Test1" to "Test8", any case; another name
    // runs on no sites): new sites, a new diagram clipped to the canvas's
    // bounds, a repaint at once, and with `dump` the diagram's text to the log.
    void Test(const QString& name, bool dump);
    // The diagram's text, an empty line and a flush; to the log for null.
    void DumpVoronoi(OStream* stream);

    // Each appends its sites to loc. Test1: 36 sites on an ellipse with a
    // margin of 25 to the canvas's sides and 64 random ones inside it.
    void Test1();
    void Test2();
    void Test3();
    void Test4();
    void Test5();
    void Test6();
    void Test7();
    void Test8();

private:
    void add(std::initializer_list<std::pair<double, double>> points);
};

} // namespace tv
