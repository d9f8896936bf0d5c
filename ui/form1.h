#pragma once

#include <QSize>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "commands/press.h"
#include "core/sheet.h"
#include "layout/layout.h"
#include "layout/product.h"

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

namespace rzy::ui {

class Announcement;
class DetailsLink;

// The one window. Its fourteen text boxes are the sheet: a press reads their
// texts, runs its command on them and shows every text the command wrote.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  QLineEdit* box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }
  QPushButton* button(Group group) const { return buttons_[static_cast<std::size_t>(group)]; }
  // The warning of the last failed press; null before the first.
  QMessageBox* failureBox() const { return failureBox_; }
  // What a screen reader hears after a successful press.
  Announcement* announcement() const { return announcement_; }
  // The context menu and the details window it opens.
  DetailsLink* details() const { return details_; }

 public slots:
  // The commands of the four buttons, on the window's own sheet.
  void CalcReflection();
  void CalcImpedance();
  void CalcReturnLoss();
  void CalcAdmittance();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct ColouredLabel {
    const Control* control;
    QLabel* label;
    std::optional<Rgb> own;  // the label's colour in the table, else the palette's button text
  };

  void Press(Group group);
  void ReportFailure(const Failure& failure);
  void BuildControl(const Control& control, const Sheet& initial);
  void TieLabels();
  void ApplyColours();

  std::array<QLineEdit*, kFieldCount> boxes_{};
  std::array<QPushButton*, 4> buttons_{};
  std::vector<ColouredLabel> labels_;
  QMessageBox* failureBox_ = nullptr;
  QSize shrunkTo_;  // the size below the minimum last taken back from
  Announcement* announcement_ = nullptr;
  DetailsLink* details_ = nullptr;
};

// The caption of the window, also the title of its messages.
inline constexpr const char* kCaption = rzy::kWindowName;

}  // namespace rzy::ui
