#include "ui/chart_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "layout/colours.h"
#include "layout/layout.h"

namespace rzy::ui {
namespace {

// Graphics read at 3 : 1 against their background; text at 4.5 : 1.
constexpr double kGraphicContrast = 3.0;
// The grid's lines, in logical pixels.
constexpr double kGridPen = 1.0;
// The labels' size, in units of the unit circle's radius: the labels then fit
// the chart's box at any size.
constexpr double kLabelSize = 0.08;

Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

QColor Mixed(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The grid as quiet as it may be: the text colour mixed towards the
// background as far as the contrast allows, with a little to spare.
QColor GridColour(const QColor& text, const QColor& background) {
  QColor best = text;
  for (int step = 1; step <= 20; ++step) {
    const QColor mixed = Mixed(text, background, step / 20.0);
    if (Contrast(ToRgb(mixed), ToRgb(background)) < kGraphicContrast + 0.3) break;
    best = mixed;
  }
  return best;
}

QColor ToColour(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

QAccessibleInterface* ChartInterface(const QString&, QObject* object) {
  if (auto* view = qobject_cast<ChartView*>(object)) return new QAccessibleWidget(view, QAccessible::Chart);
  return nullptr;
}

Qt::Alignment AlignmentOf(chart::Anchor anchor) {
  switch (anchor) {
    case chart::Anchor::Start: return Qt::AlignLeft | Qt::AlignVCenter;
    case chart::Anchor::Middle: return Qt::AlignHCenter | Qt::AlignVCenter;
    case chart::Anchor::End: return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// A label is ringed with the background, drawn at these offsets, so that it
// reads over the lines it crosses.
constexpr QPointF kHalo[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

void DrawLabel(QPainter& painter, QPointF at, chart::Anchor anchor, const std::string& text, const QColor& ink,
               const QColor& background) {
  QRectF placed(at.x() - 200, at.y() - 100, 400, 200);
  if (anchor == chart::Anchor::Start) placed.moveLeft(at.x());
  if (anchor == chart::Anchor::End) placed.moveRight(at.x());
  const QString shown = QString::fromStdString(text);
  painter.setPen(background);
  for (const QPointF offset : kHalo) painter.drawText(placed.translated(offset), AlignmentOf(anchor), shown);
  painter.setPen(ink);
  painter.drawText(placed, AlignmentOf(anchor), shown);
}

}  // namespace

// The box of a text of `size` placed at its anchor, `at` its vertical middle.
QRectF ChartView::LabelBox(QPointF at, chart::Anchor anchor, QSizeF size) {
  double left = at.x();
  if (anchor == chart::Anchor::Middle) left -= size.width() / 2;
  if (anchor == chart::Anchor::End) left -= size.width();
  return {QPointF(left, at.y() - size.height() / 2), size};
}

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&ChartInterface);
    return true;
  }();
  (void)installed;
  setObjectName("chart");
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAttribute(Qt::WA_OpaquePaintEvent);
  DescribeKeyboardPoint();
}

void ChartView::ShowLoad(const std::optional<Figures>& figures) {
  const QRectF before = LoadBounds();
  load_ = figures ? chart::LoadOf(*figures) : std::nullopt;
  if (load_) {
    zText_.setText(QString::fromStdString(load_->z.text));
    zText_.prepare(QTransform(), LabelFont(true));
  }
  // The keyboard starts from the load, or from the middle of the chart.
  keyboard_ = load_ ? load_->point : chart::Point{};
  DescribeKeyboardPoint();
  // Only what the old load and the new one cover: the grid between stays.
  update(before.united(LoadBounds()).toAlignedRect());
}

// The middle of the widget, on a device pixel's centre so that the
// one-pixel axis is drawn crisp rather than smeared over two rows.
QPointF ChartView::Centre() const {
  const qreal ratio = devicePixelRatioF();
  const double offset = std::lround(ratio * kGridPen) % 2 == 1 ? 0.5 : 0.0;
  const auto snapped = [&](double logical) { return (std::floor(logical * ratio - offset) + offset) / ratio; };
  const QPointF middle = QRectF(rect()).center();
  return {snapped(middle.x()), snapped(middle.y())};
}

double ChartView::UnitRadius() const {
  return std::max(1.0, std::min(width(), height()) / 2.0 / chart::kChartExtent);
}

QFont ChartView::LabelFont(bool bold) const {
  QFont label = font();
  label.setPixelSize(std::max(6, static_cast<int>(std::lround(kLabelSize * UnitRadius()))));
  label.setBold(bold);
  return label;
}

QPointF ChartView::PixelOf(chart::Point gamma) const {
  const QPointF centre = Centre();
  const double radius = UnitRadius();
  return {centre.x() + gamma.x * radius, centre.y() - gamma.y * radius};
}

chart::Point ChartView::GammaAt(QPointF pixel) const {
  const QPointF centre = Centre();
  const double radius = UnitRadius();
  return {(pixel.x() - centre.x()) / radius, (centre.y() - pixel.y()) / radius};
}

ChartView::Colours ChartView::ColoursNow() const {
  Colours colours;
  colours.background = palette().color(QPalette::Base);
  colours.text = palette().color(QPalette::Text);
  colours.grid = GridColour(colours.text, colours.background);
  const Rgb background = ToRgb(colours.background);
  colours.load = ToColour(ReadableOn(kTitleRed, background));
  colours.keyboard = ToColour(ReadableOn(kMakerBlue, background));
  return colours;
}

void ChartView::PaintGrid(QPainter& painter, const Colours& colours) const {
  const chart::Grid& grid = chart::StandardGrid();
  const double radius = UnitRadius();
  painter.setPen(QPen(colours.grid, kGridPen));
  painter.setBrush(Qt::NoBrush);
  const auto circle = [&](const chart::Circle& c) {
    painter.drawEllipse(PixelOf(c.centre), c.radius * radius, c.radius * radius);
  };
  circle(grid.unit);
  for (const chart::Circle& c : grid.resistance) circle(c);
  painter.drawLine(PixelOf(grid.axisFrom), PixelOf(grid.axisTo));
  for (const chart::Arc& arc : grid.reactance) {
    const QPointF centre = PixelOf(arc.centre);
    const double r = arc.radius * radius;
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    // With y flipped, counter-clockwise in the plane of Γ is counter-clockwise
    // on the screen too, as QPainter counts its angles.
    QPainterPath path(PixelOf(arc.from));
    path.arcTo(box, arc.start, arc.sweep);
    painter.drawPath(path);
  }
  for (const chart::Label& label : grid.labels) {
    DrawLabel(painter, PixelOf(label.at), label.anchor, label.text, colours.text, colours.background);
  }
}

// What the load and the keyboard's point cover, with the halo and the
// anti-aliased edges.
QRectF ChartView::LoadBounds() const {
  QRectF bounds;
  if (load_) {
    const double r = load_->vswr.radius * UnitRadius();
    bounds = QRectF(PixelOf(load_->vswr.centre) - QPointF(r, r), QSizeF(2 * r, 2 * r));
    bounds |= QRectF(PixelOf(load_->point) - QPointF(5, 5), QSizeF(10, 10));
    bounds |= LabelBox(PixelOf(load_->z.at), load_->z.anchor, zText_.size());
  }
  if (hasFocus()) bounds |= QRectF(PixelOf(keyboard_) - QPointF(13, 13), QSizeF(26, 26));
  return bounds.adjusted(-3, -3, 3, 3);
}

void ChartView::paintEvent(QPaintEvent* event) {
  const Colours colours = ColoursNow();
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (grid_.size() != pixels || grid_.devicePixelRatio() != ratio) {
    grid_ = QPixmap(pixels);
    grid_.setDevicePixelRatio(ratio);
    grid_.fill(colours.background);
    QPainter painter(&grid_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(LabelFont(false));
    PaintGrid(painter, colours);
  }
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.drawPixmap(dirty, grid_, QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio).toRect());
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = UnitRadius();
  if (load_) {
    // The z first: the circle and the point stay whole where it crosses them.
    const QPointF at = LabelBox(PixelOf(load_->z.at), load_->z.anchor, zText_.size()).topLeft();
    painter.setFont(LabelFont(true));
    painter.setPen(colours.background);
    for (const QPointF offset : kHalo) painter.drawStaticText(at + offset, zText_);
    painter.setPen(colours.text);
    painter.drawStaticText(at, zText_);
    painter.setPen(QPen(colours.load, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(PixelOf(load_->vswr.centre), load_->vswr.radius * radius, load_->vswr.radius * radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.load);
    painter.drawEllipse(PixelOf(load_->point), 4.5, 4.5);
  }
  if (hasFocus()) {
    // The keyboard's point: a ring with a cross, and the chart's own focus
    // frame.
    const QPointF at = PixelOf(keyboard_);
    painter.setPen(QPen(colours.keyboard, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 8.0, 8.0);
    painter.drawLine(at - QPointF(12, 0), at + QPointF(12, 0));
    painter.drawLine(at - QPointF(0, 12), at + QPointF(0, 12));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colours.keyboard, 2.0, Qt::DotLine));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const chart::Point gamma = GammaAt(event->position());
  if (chart::ReflectionAt(gamma)) {
    keyboard_ = gamma;
    Pick(gamma);
  }
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  int right = 0;
  int up = 0;
  switch (event->key()) {
    case Qt::Key_Left: right = -1; break;
    case Qt::Key_Right: right = 1; break;
    case Qt::Key_Up: up = 1; break;
    case Qt::Key_Down: up = -1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Pick(keyboard_);
      return;
    default:
      return QWidget::keyPressEvent(event);
  }
  keyboard_ = chart::Step(keyboard_, right, up);
  // On the edge, the step's rounding can leave the point a hair outside the
  // circle, where it would pick nothing: back inside by as little.
  if (!chart::ReflectionAt(keyboard_)) keyboard_ = {keyboard_.x * (1 - 1e-12), keyboard_.y * (1 - 1e-12)};
  DescribeKeyboardPoint();
  update();
}

void ChartView::Pick(chart::Point gamma) {
  const std::optional<chart::ReflectionTexts> texts = chart::ReflectionAt(gamma);
  if (!texts) return;
  emit picked(QString::fromStdString(texts->magnitude), QString::fromStdString(texts->angle));
}

// What a screen reader hears of the keyboard's point, which it cannot see.
void ChartView::DescribeKeyboardPoint() {
  QString description = "Click a point inside the circle, or move the point with the arrow keys and press Enter, "
                        "to calculate from its reflection.";
  if (const std::optional<chart::ReflectionTexts> texts = chart::ReflectionAt(keyboard_)) {
    description = QString("Point at reflection %1 at %2 degrees. ")
                      .arg(QString::fromStdString(texts->magnitude), QString::fromStdString(texts->angle)) +
                  description;
  }
  setAccessibleDescription(description);
}

void ChartView::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void ChartView::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void ChartView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
    grid_ = QPixmap();
    zText_.prepare(QTransform(), LabelFont(true));
  }
  QWidget::changeEvent(event);
}

void ChartView::resizeEvent(QResizeEvent* event) {
  grid_ = QPixmap();
  zText_.prepare(QTransform(), LabelFont(true));
  QWidget::resizeEvent(event);
}

}  // namespace rzy::ui
