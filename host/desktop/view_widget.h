// The drawing view of the main window: a GTK drawing area that shows the current view through
// the renderer PNGOUT uses, follows the pointer (coordinates, snap marker, rubber band, window
// being drawn), and turns clicks into answers to the prompt being asked.
//
// The wheel zooms about the pointer, a middle-button drag pans (moving the last picture until
// the button is let go), a middle double-click zooms to the extents, and the arrow keys pan
// while the view has the focus.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

#include "cad/geometry.h"
#include "desktop/view_picture.h"

namespace hostcad::desktop {

class ViewWidget {
 public:
  struct Hooks {
    // Whether a prompt waits for an answer (clicks answer nothing otherwise).
    std::function<bool()> prompting;
    // The text of the prompt being asked.
    std::function<std::string()> prompt;
    std::function<void(const std::string& answer)> answer;
    // The pointer moved to this point of the current UCS.
    std::function<void(const AcGePoint3d& ucsPoint)> pointerAt;
  };

  explicit ViewWidget(Hooks hooks);
  ~ViewWidget();
  ViewWidget(const ViewWidget&) = delete;
  ViewWidget& operator=(const ViewWidget&) = delete;

  GtkWidget* widget() const { return area_; }

  // The drawing, its highlighted objects or the view may have changed: takes what is current
  // and repaints when something did. regenerate forces new display lists (REGEN).
  void refresh(bool regenerate);
  // Whether a repaint was asked for that has not reached the screen yet (or the view has not
  // been on the screen at all).
  bool paintPending() const;
  // Pans by a fraction of the view's size (the arrow keys).
  void panByKey(guint keyval);

 private:
  static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void onSize(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static gboolean onPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean onRelease(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean onMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean onScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
  static gboolean onLeave(GtkWidget* widget, GdkEventCrossing* event, gpointer self);
  static gboolean onMap(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean onSnapSearch(gpointer self);

  void repaint();
  void takeSize();
  void zoomExtents();
  void leftClick(double x, double y);
  void leftDrag(double fromX, double fromY, double toX, double toY);
  // The world point under the pixel on the UCS plane, and the snap found there when the prompt
  // takes a point.
  AcGePoint3d pointerWorld(double x, double y) const;
  std::optional<AcGePoint3d> snapAt(const AcGePoint3d& world) const;
  void drawOverlay(cairo_t* cr) const;

  Hooks hooks_;
  GtkWidget* area_;
  ViewPicture picture_;
  bool paintPending_ = false;

  std::optional<AcGePoint2d> pointer_;
  std::optional<AcGePoint3d> snap_;
  // The snap under the pointer is looked for when the pointer rests (the loop is idle): on a
  // large drawing the search must not hold up the frames of a moving pointer.
  guint snapSearch_ = 0;
  std::optional<AcGePoint2d> leftDown_;  // where the left button went down, while it is down
  std::optional<AcGePoint2d> panFrom_;   // the last pointer position of a middle-button drag
};

}  // namespace hostcad::desktop
