#pragma once

#include <QWidget>

#include <array>
#include <optional>

#include "core/sheet.h"
#include "figures/figures.h"

class QLabel;
class QLineEdit;

namespace rzy::ui {

class ChartView;

// The details beside the main window: the figures of the load it shows, the
// frequency box and the Smith chart. It computes nothing itself: the
// figures and the chart's geometry come from the figures module.
class DetailsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DetailsWindow(QWidget* parent = nullptr);

  // The load of the last successful press (Zo, R_In and X_In as the sheet
  // holds them), or none: before the first press and after a failed one the
  // figures are empty.
  void ShowLoad(const std::optional<Sheet>& load);

  QLineEdit* figureBox(Figure figure) const { return figures_[static_cast<std::size_t>(figure)]; }
  QLineEdit* frequencyBox() const { return frequency_; }
  // The frequency box's message: empty unless its text does not read.
  QLabel* frequencyMessage() const { return message_; }
  ChartView* chart() const { return chart_; }

 signals:
  void shown(bool visible);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Refresh();

  std::optional<Sheet> load_;
  std::array<QLineEdit*, kFigureCount> figures_{};
  QLineEdit* frequency_ = nullptr;
  QLabel* message_ = nullptr;
  ChartView* chart_ = nullptr;
};

// The title of the details window: "Details - " and the main window's.
QString DetailsCaption();

}  // namespace rzy::ui
