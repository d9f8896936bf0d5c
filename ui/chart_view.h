#pragma once

#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <optional>

#include "figures/figures.h"
#include "figures/smith_chart.h"

namespace rzy::ui {

// The details' Smith chart: the standard grid, and the load's point, its
// constant-VSWR circle and its z as the figures module places them. A click
// inside the unit circle, or Enter on the keyboard's point (the arrow keys
// move it), picks a reflection.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  // The load to show, or none (before the first press, after a failed one,
  // for an active load).
  void ShowLoad(const std::optional<Figures>& figures);

  // Where the plane of Γ lies in the widget: its centre and the unit
  // circle's radius, in logical pixels.
  QPointF Centre() const;
  double UnitRadius() const;
  QPointF PixelOf(chart::Point gamma) const;
  chart::Point GammaAt(QPointF pixel) const;

  // The point the arrow keys move.
  chart::Point KeyboardPoint() const { return keyboard_; }

  // The colours in use, for the palette the chart has now.
  struct Colours {
    QColor background, grid, text, load, keyboard;
  };
  Colours ColoursNow() const;

  QSize sizeHint() const override { return {400, 400}; }
  QSize minimumSizeHint() const override { return {200, 200}; }

 signals:
  // The Reflection boxes' texts for the picked point.
  void picked(const QString& magnitude, const QString& angle);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Pick(chart::Point gamma);
  void DescribeKeyboardPoint();
  void PaintGrid(QPainter& painter, const Colours& colours) const;
  QRectF LoadBounds() const;
  QFont LabelFont(bool bold) const;
  static QRectF LabelBox(QPointF at, chart::Anchor anchor, QSizeF size);

  std::optional<chart::Load> load_;
  QStaticText zText_;  // the load's z, laid out once
  chart::Point keyboard_{};
  // The grid drawn once at the device's pixel ratio, drawn again when the
  // size, the ratio or the palette change.
  mutable QPixmap grid_;
};

}  // namespace rzy::ui
