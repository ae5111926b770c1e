#include "desktop/view_widget.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cmath>

#include "cad/host_app_services.h"
#include "desktop/point_answer.h"
#include "desktop/view_navigation.h"
#include "editor/coordinate_systems.h"
#include "editor/object_snap.h"
#include "editor/prompt_context.h"
#include "editor/system_variables.h"
#include "gfx/drawing_extents.h"
#include "gfx/view.h"

namespace hostcad::desktop {

namespace {

// A press and release further apart than this are a drag, not a click.
constexpr double kDragPixels = 5.0;
// One wheel step shows this much less (or more) of the drawing.
constexpr double kWheelFactor = 1.25;
// One arrow key moves the view by this part of its size.
constexpr double kArrowStep = 0.125;
constexpr double kSnapMarkerHalf = 5.0;

AcGePoint3d lastPointWorld() {
  auto value = editor::sysVar(u"LASTPOINT");
  const AcGePoint3d* p = value ? std::get_if<AcGePoint3d>(&*value) : nullptr;
  return editor::ucsToWorld(p != nullptr ? *p : AcGePoint3d::kOrigin);
}

editor::PromptKind promptKind() { return editor::currentPromptContext().kind; }

}  // namespace

ViewWidget::ViewWidget(Hooks hooks) : hooks_(std::move(hooks)) {
  area_ = gtk_drawing_area_new();
  gtk_widget_set_name(area_, "drawing-view");
  gtk_widget_set_can_focus(area_, TRUE);
  gtk_widget_set_hexpand(area_, TRUE);
  gtk_widget_set_vexpand(area_, TRUE);
  gtk_widget_add_events(area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                   GDK_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_STRUCTURE_MASK);
  g_signal_connect(area_, "draw", G_CALLBACK(onDraw), this);
  g_signal_connect(area_, "size-allocate", G_CALLBACK(onSize), this);
  g_signal_connect(area_, "button-press-event", G_CALLBACK(onPress), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(onRelease), this);
  g_signal_connect(area_, "motion-notify-event", G_CALLBACK(onMotion), this);
  g_signal_connect(area_, "scroll-event", G_CALLBACK(onScroll), this);
  g_signal_connect(area_, "leave-notify-event", G_CALLBACK(onLeave), this);
  g_signal_connect(area_, "map-event", G_CALLBACK(onMap), this);
}

ViewWidget::~ViewWidget() {
  if (snapSearch_ != 0) g_source_remove(snapSearch_);
}

gboolean ViewWidget::onSnapSearch(gpointer data) {
  auto& self = *static_cast<ViewWidget*>(data);
  self.snapSearch_ = 0;
  if (self.pointer_ && self.hooks_.prompting())
    self.snap_ = self.snapAt(self.pointerWorld(self.pointer_->x, self.pointer_->y));
  self.repaint();
  return G_SOURCE_REMOVE;
}

bool ViewWidget::paintPending() const {
  GdkWindow* window = gtk_widget_get_window(area_);
  return paintPending_ || window == nullptr || !gdk_window_is_viewable(window);
}

gboolean ViewWidget::onMap(GtkWidget*, GdkEvent*, gpointer data) {
  // What was painted before the display showed the window is not on the screen.
  static_cast<ViewWidget*>(data)->repaint();
  return FALSE;
}

void ViewWidget::repaint() {
  paintPending_ = true;
  gtk_widget_queue_draw(area_);
}

void ViewWidget::takeSize() {
  // The view keeps its centre and height; only the number of pixels follows the window.
  gfx::View& view = gfx::currentView();
  int width = std::max(1, gtk_widget_get_allocated_width(area_));
  int height = std::max(1, gtk_widget_get_allocated_height(area_));
  if (view.widthPixels == width && view.heightPixels == height) return;
  view.widthPixels = width;
  view.heightPixels = height;
  repaint();
}

void ViewWidget::refresh(bool regenerate) {
  if (gtk_widget_get_realized(area_)) takeSize();
  picture_.refresh(acdbHostApplicationServices()->workingDatabase(), regenerate);
  picture_.setHighlighted(picture_.highlightedNow());
  if (promptKind() == editor::PromptKind::Text) snap_.reset();
  // The overlay follows the prompt even when the picture stays; the picture is rendered again
  // only when it no longer shows the drawing, its highlight and the view.
  repaint();
}

void ViewWidget::panByKey(guint keyval) {
  gfx::View& view = gfx::currentView();
  double dx = 0, dy = 0;
  if (keyval == GDK_KEY_Left) dx = view.widthPixels * kArrowStep;
  if (keyval == GDK_KEY_Right) dx = -view.widthPixels * kArrowStep;
  if (keyval == GDK_KEY_Up) dy = view.heightPixels * kArrowStep;
  if (keyval == GDK_KEY_Down) dy = -view.heightPixels * kArrowStep;
  panByPixels(view, dx, dy);
  repaint();
}

void ViewWidget::zoomExtents() {
  gfx::View& view = gfx::currentView();
  if (auto box = gfx::geometricExtents(acdbHostApplicationServices()->workingDatabase(), view)) gfx::zoomTo(view, *box);
  repaint();
}

AcGePoint3d ViewWidget::pointerWorld(double x, double y) const {
  return ucsPlanePoint(gfx::currentView(), editor::currentUcs(), x, y);
}

std::optional<AcGePoint3d> ViewWidget::snapAt(const AcGePoint3d& world) const {
  // After a typed snap override ("end", ...) the point goes unsnapped: the override applies.
  if (promptKind() != editor::PromptKind::Point || hooks_.prompt() == "of ") return std::nullopt;
  std::optional<AcGePoint3d> base = editor::currentPromptContext().baseWorld;
  return editor::snapTo(world, editor::runningModes(), base ? *base : lastPointWorld());
}

void ViewWidget::leftClick(double x, double y) {
  editor::PromptKind kind = promptKind();
  if (kind == editor::PromptKind::Text) return;
  AcGePoint3d world = pointerWorld(x, y);
  if (std::optional<AcGePoint3d> snapped = snapAt(world)) world = *snapped;
  hooks_.answer(pointAnswer(editor::worldToUcs(world)));
}

void ViewWidget::leftDrag(double fromX, double fromY, double toX, double toY) {
  if (promptKind() != editor::PromptKind::Selection) {
    leftClick(toX, toY);
    return;
  }
  // As a window drawn corner by corner: from left to right it takes what lies inside, from
  // right to left what it crosses.
  hooks_.answer(toX >= fromX ? "W" : "C");
  hooks_.answer(pointAnswer(editor::worldToUcs(pointerWorld(fromX, fromY))));
  hooks_.answer(pointAnswer(editor::worldToUcs(pointerWorld(toX, toY))));
}

gboolean ViewWidget::onDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  auto& self = *static_cast<ViewWidget*>(data);
  self.takeSize();
  const gfx::View& view = gfx::currentView();
  int scale = gtk_widget_get_scale_factor(widget);
  bool panning = self.panFrom_.has_value() && self.picture_.differsByPan(view);
  if (!panning && !self.picture_.showsCurrent(view, scale)) self.picture_.render(view, scale);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  AcGePoint2d origin = self.picture_.pictureOrigin(view);
  cairo_set_source_surface(cr, self.picture_.surface(), origin.x, origin.y);
  cairo_paint(cr);
  self.drawOverlay(cr);
  self.paintPending_ = false;
  return TRUE;
}

void ViewWidget::drawOverlay(cairo_t* cr) const {
  if (!pointer_) return;
  const gfx::View& view = gfx::currentView();
  gfx::Projection projection(view);
  AcGePoint2d at = snap_ ? projection.toPixels(*snap_) : *pointer_;
  editor::PromptContext context = editor::currentPromptContext();
  std::optional<AcGePoint2d> corner;
  if (context.kind == editor::PromptKind::Corner && context.baseWorld) corner = projection.toPixels(*context.baseWorld);
  if (context.kind == editor::PromptKind::Selection && leftDown_) corner = *leftDown_;
  cairo_set_line_width(cr, 1.0);
  if (corner) {
    // A window is blue and whole, a crossing green and dashed, as the selection will take it.
    bool crossing = at.x < corner->x;
    double dash = 4.0;
    cairo_rectangle(cr, std::min(corner->x, at.x) + 0.5, std::min(corner->y, at.y) + 0.5, std::abs(at.x - corner->x),
                    std::abs(at.y - corner->y));
    double green = crossing ? 0.6 : 0.3, blue = crossing ? 0.2 : 0.9;
    cairo_set_source_rgba(cr, 0.1, green, blue, 0.15);
    cairo_fill_preserve(cr);
    if (crossing) cairo_set_dash(cr, &dash, 1, 0);
    cairo_set_source_rgb(cr, 0.1, green, blue);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  } else if (context.kind == editor::PromptKind::Point && context.baseWorld) {
    AcGePoint2d base = projection.toPixels(*context.baseWorld);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_move_to(cr, base.x, base.y);
    cairo_line_to(cr, at.x, at.y);
    cairo_stroke(cr);
  }
  if (snap_) {
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.0);
    cairo_rectangle(cr, at.x - kSnapMarkerHalf, at.y - kSnapMarkerHalf, 2 * kSnapMarkerHalf, 2 * kSnapMarkerHalf);
    cairo_stroke(cr);
  }
}

void ViewWidget::onSize(GtkWidget*, GdkRectangle*, gpointer data) { static_cast<ViewWidget*>(data)->takeSize(); }

gboolean ViewWidget::onPress(GtkWidget* widget, GdkEventButton* event, gpointer data) {
  auto& self = *static_cast<ViewWidget*>(data);
  gtk_widget_grab_focus(widget);
  if (event->button == 2 && event->type == GDK_2BUTTON_PRESS) {
    self.panFrom_.reset();
    self.zoomExtents();
    return TRUE;
  }
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  if (event->button == 1) self.leftDown_ = AcGePoint2d(event->x, event->y);
  if (event->button == 2) self.panFrom_ = AcGePoint2d(event->x, event->y);
  if (event->button == 3 && self.hooks_.prompting()) self.hooks_.answer("");
  return TRUE;
}

gboolean ViewWidget::onRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& self = *static_cast<ViewWidget*>(data);
  if (event->button == 2 && self.panFrom_) {
    self.panFrom_.reset();
    self.repaint();
  }
  if (event->button != 1 || !self.leftDown_) return TRUE;
  AcGePoint2d down = *self.leftDown_;
  self.leftDown_.reset();
  if (!self.hooks_.prompting()) return TRUE;
  if (std::hypot(event->x - down.x, event->y - down.y) > kDragPixels) self.leftDrag(down.x, down.y, event->x, event->y);
  else self.leftClick(event->x, event->y);
  self.repaint();
  return TRUE;
}

gboolean ViewWidget::onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
  auto& self = *static_cast<ViewWidget*>(data);
  if (self.panFrom_) {
    panByPixels(gfx::currentView(), event->x - self.panFrom_->x, event->y - self.panFrom_->y);
    self.panFrom_ = AcGePoint2d(event->x, event->y);
  }
  self.pointer_ = AcGePoint2d(event->x, event->y);
  AcGePoint3d world = self.pointerWorld(event->x, event->y);
  self.snap_.reset();
  if (self.hooks_.prompting() && self.snapSearch_ == 0) self.snapSearch_ = g_idle_add(onSnapSearch, &self);
  self.hooks_.pointerAt(editor::worldToUcs(world));
  self.repaint();
  return TRUE;
}

gboolean ViewWidget::onScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
  auto& self = *static_cast<ViewWidget*>(data);
  double steps = 0;
  if (event->direction == GDK_SCROLL_UP) steps = -1;
  if (event->direction == GDK_SCROLL_DOWN) steps = 1;
  if (event->direction == GDK_SCROLL_SMOOTH) steps = event->delta_y;
  if (steps == 0) return TRUE;
  zoomAboutPixel(gfx::currentView(), event->x, event->y, std::pow(kWheelFactor, steps));
  self.repaint();
  return TRUE;
}

gboolean ViewWidget::onLeave(GtkWidget*, GdkEventCrossing*, gpointer data) {
  auto& self = *static_cast<ViewWidget*>(data);
  self.pointer_.reset();
  self.snap_.reset();
  self.repaint();
  return FALSE;
}

}  // namespace hostcad::desktop
