#pragma once
// What `layoutcheck` finds wrong on the screen as a player sees it.
//
// It looks at every shown element the placement put on the canvas: a label
// (the box its lines take, not its whole rectangle), a picture or flat
// rectangle, an input field. Hidden ones, ones a finished clip slid out of
// view, ones scrolled out of their list, ones an opaque picture drawn later
// covers wholly, and the mini-games' world are left out, and so are backdrops:
// pictures without text, button or input at least half the canvas wide or tall
// (lights, glows, full-screen art) and pictures inside something larger than
// the canvas (a drifting pattern's tiles), which lie under everything and past
// the edges by design.
//
//  - overlap: two elements of one drawing layer share some area and neither
//    lies wholly inside the other (nor is one drawn inside the other, a parent
//    and its child). A modal card's dim parts what lies under it from the card:
//    the two are not compared; nor are character models, whose figure fills
//    little of their rectangle. An object the screen file marks
//    `"over": ["Sibling"]` is meant to lie over that sibling (a badge on a
//    corner, a circle on a track): no overlap between anything of the one and
//    anything of the other, as long as it is drawn after the sibling.
//  - undertopbar: an element of a lower layer than the top bar lies partly
//    under it (a full-canvas background that holds the whole bar does not).
//  - overtopbar: an element of a higher layer lies over the top bar while the
//    bar still shows beside it, no opaque plate of a higher layer covering it.
//  - outside: an element runs off the canvas.
//  - overflow: a label's text does not fit its rectangle even at its floor size.
//  - seethrough: a plate or card shows what lies under it. A plate is what the
//    screen file marks `"plate": true`; unmarked, a modal object and a panel
//    filled with a flat colour (not a clear one) that holds shown children are plates
//    (`"plate": false` says a panel is a deliberate veil). It is see-through
//    when it draws nothing, when its colour is not fully opaque, or when it is
//    painted as a frame (an outline).
//  - groupsize: a label of a size group is drawn at another size than the
//    group's largest member (the group's labels should share one size).
//  - brokenword: a label's lines break inside a word (platform/text_fit_words.h).
//
// Half a pixel of slack absorbs rounding everywhere.
#include <string>
#include <vector>

#include "platform/placement.h"
#include "platform/text_fit.h"

namespace plonky {

struct LayoutFinding {
  enum class Kind { Overlap, UnderTopBar, OverTopBar, Outside, Overflow, SeeThrough, GroupSize, BrokenWord };
  Kind kind;
  const SceneObject* object = nullptr;
  const SceneObject* other = nullptr;  // the second element of an overlap
  std::string detail;                  // sizes of a group finding
};

// The word a finding starts its console line with ("overlap", "seethrough", ...).
const char* finding_word(LayoutFinding::Kind kind);

// A canvas area with the origin at the top-left corner, y down.
struct CanvasBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The box a label's fitted lines take inside its placed rectangle: as wide as
// its widest line (placed by its alignment), as tall as its lines, centred up
// and down, as the window draws it.
CanvasBox text_box(const Placed& item, const TextLabel& label, const TextMeasure& measure);

// Every finding on the placed screen, in the order of the kinds above.
// `top_bar`: the object of the game's top bar (null: no top-bar findings).
std::vector<LayoutFinding> find_layout_faults(const Layout& layout, const TextMeasure& measure,
                                              const SceneObject* top_bar);

// True when the object counts as a plate or card (see above).
bool is_plate(const SceneObject& o);

}  // namespace plonky
