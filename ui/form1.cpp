#include "ui/form1.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <vector>

#include "commands/press.h"
#include "layout/colours.h"
#include "layout/words.h"
#include "ui/accessibility.h"
#include "ui/box.h"
#include "ui/button.h"
#include "ui/details_link.h"
#include "ui/fonts.h"

namespace rzy::ui {
namespace {

QRect Geometry(const Control& control) {
  return {Px(control.left), Px(control.top), Px(control.width), Px(control.height)};
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

QColor ToColour(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  InstallAccessibleInterfaces();
  setObjectName("Form1");
  setWindowTitle(kCaption);
  resize(Px(kClientTwips.width), Px(kClientTwips.height));
  // Larger is empty space; smaller would cut controls off.
  setMinimumSize(size());

  // Labels first, then lines, then boxes and buttons: later siblings are drawn
  // on top, so boxes cover the labels that reach into them, and lines run over
  // the bottom edge of the labels above Line3.
  const Sheet initial;
  const auto controls = Controls();
  for (const Control& control : controls) {
    if (control.kind == Kind::Label) BuildControl(control, initial);
  }
  for (const Separator& line : Lines()) {
    auto* frame = new QFrame(this);
    frame->setObjectName(line.name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(Px(line.x1), Px(line.y1), Px(line.x2 - line.x1), 1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(kLineGrey.red, kLineGrey.green, kLineGrey.blue));
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
  }
  for (const Control& control : controls) {
    if (control.kind != Kind::Label) BuildControl(control, initial);
  }
  TieLabels();
  ApplyColours();
  announcement_ = new Announcement(this);

  // Focus moves among the boxes and buttons in rising tab index.
  std::vector<const Control*> focusable;
  for (const Control& control : controls) {
    if (control.kind != Kind::Label) focusable.push_back(&control);
  }
  std::sort(focusable.begin(), focusable.end(),
            [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
  const auto widgetOf = [this](const Control& control) -> QWidget* {
    if (control.field) return box(*control.field);
    return button(*control.group);
  };
  for (std::size_t i = 1; i < focusable.size(); ++i) {
    setTabOrder(widgetOf(*focusable[i - 1]), widgetOf(*focusable[i]));
  }
  // As in a dialog box, the focused box starts selected: typing replaces it.
  box(Field::Zo)->setFocus();
  box(Field::Zo)->selectAll();

  connect(button(Group::Reflection), &QPushButton::clicked, this, &Form1::CalcReflection);
  connect(button(Group::Impedance), &QPushButton::clicked, this, &Form1::CalcImpedance);
  connect(button(Group::ReturnLoss), &QPushButton::clicked, this, &Form1::CalcReturnLoss);
  connect(button(Group::Admittance), &QPushButton::clicked, this, &Form1::CalcAdmittance);
  details_ = new DetailsLink(*this);
}

void Form1::BuildControl(const Control& control, const Sheet& initial) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case Kind::TextBox:
    case Kind::LockedTextBox: {
      auto* edit = new Box(Text(initial[*control.field].c_str()), this);
      const std::string_view name = FieldName(*control.field);
      edit->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
      edit->setAlignment(Qt::AlignCenter);
      edit->setMaxLength(std::numeric_limits<int>::max());
      edit->setReadOnly(control.kind == Kind::LockedTextBox);
      const Words words = WordsFor(*control.field);
      edit->setAccessibleName(words.name);
      edit->setAccessibleDescription(words.description);
      boxes_[static_cast<std::size_t>(*control.field)] = edit;
      widget = edit;
      break;
    }
    case Kind::Button: {
      auto* button = new Button(Text(control.text), this);
      button->setObjectName(control.name);
      button->setAutoDefault(false);
      button->setDefault(false);
      const Words words = WordsFor(*control.group);
      button->setAccessibleName(words.name);
      button->setAccessibleDescription(words.description);
      buttons_[static_cast<std::size_t>(*control.group)] = button;
      widget = button;
      break;
    }
    case Kind::Label: {
      auto* label = new QLabel(Text(control.text), this);
      label->setObjectName(control.name);
      if (control.index >= 0) label->setProperty("index", control.index);
      label->setAlignment((control.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      label->setTextFormat(Qt::PlainText);
      label->setAutoFillBackground(true);  // opaque, in the dialog face colour
      labels_.push_back({&control, label, control.colour});
      widget = label;
      break;
    }
  }
  widget->setFont(FontFor(control.font));
  widget->setGeometry(Geometry(control));
}

// Each box's caption and unit label, as the table places them.
void Form1::TieLabels() {
  const auto labelOf = [this](const Control* control) -> QLabel* {
    for (const ColouredLabel& entry : labels_) {
      if (entry.control == control) return entry.label;
    }
    return nullptr;
  };
  for (const Control& control : Controls()) {
    if (!control.field) continue;
    QLineEdit* tied = box(*control.field);
    if (QLabel* caption = labelOf(CaptionOf(control))) {
      // labelled-by and label-for. Orca speaks a box's labels in place of its
      // name, so the caption carries the name that tells the box apart.
      caption->setBuddy(tied);
      caption->setAccessibleName(tied->accessibleName());
    }
    if (const Control* unit = UnitOf(control)) {
      // Qt has no described-by relation: the unit speaks as a word, and its
      // box's description, which ends with that word, is its description too.
      QLabel* label = labelOf(unit);
      label->setAccessibleName(SpokenUnit(*unit));
      label->setAccessibleDescription(tied->accessibleDescription());
    }
  }
}

// The table's colours where the palette is light; on a dark one the same
// hues, lightened until they read.
void Form1::ApplyColours() {
  const QColor background = palette().color(QPalette::Window);
  for (const auto& [control, label, own] : labels_) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, own ? ToColour(ReadableOn(*own, ToRgb(background)))
                                               : palette().color(QPalette::ButtonText));
    label->setPalette(colours);
  }
}

void Form1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) ApplyColours();
  QWidget::changeEvent(event);
}

// A window manager keeps the window at its minimum size; without one, or with
// one that ignores the hint, the window takes that size back itself, once: a
// manager that then insists on the smaller size (a tiling one) has its way.
void Form1::resizeEvent(QResizeEvent* event) {
  const QSize size = event->size();
  if (size == size.expandedTo(minimumSize())) {
    shrunkTo_ = QSize();
  } else if (size != shrunkTo_) {
    shrunkTo_ = size;
    QTimer::singleShot(0, this, [this] { resize(this->size().expandedTo(minimumSize())); });
  }
  QWidget::resizeEvent(event);
}

void Form1::CalcReflection() { Press(Group::Reflection); }
void Form1::CalcImpedance() { Press(Group::Impedance); }
void Form1::CalcReturnLoss() { Press(Group::ReturnLoss); }
void Form1::CalcAdmittance() { Press(Group::Admittance); }

void Form1::Press(Group group) {
  Sheet shown;
  for (const Field field : kAllFields) shown[field] = box(field)->text().toStdString();
  const Pressed pressed = rzy::Press(group, shown);
  for (const Change& change : pressed.changes) box(change.field)->setText(QString::fromStdString(change.text));
  if (pressed.failure) {
    announcement_->Hush();
    ReportFailure(*pressed.failure);
  } else {
    announcement_->Say(QString::fromStdString(pressed.phrase));
  }
  details_->Follow(pressed);
}

void Form1::ReportFailure(const Failure& failure) {
  if (failureBox_ == nullptr) {
    failureBox_ = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
    failureBox_->setObjectName("failureBox");
    failureBox_->setWindowModality(Qt::WindowModal);
  }
  failureBox_->setText(QString::fromStdString(failure.reason));
  // Afterwards, take the user to the field to mend, its text selected so that
  // typing replaces it. The window asks for the keyboard back itself, where
  // no window manager hands it back.
  disconnect(failureBox_, &QMessageBox::finished, this, nullptr);
  QLineEdit* target = box(failure.field);
  connect(failureBox_, &QMessageBox::finished, this, [this, target] {
    activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    target->selectAll();
  });
  failureBox_->open();
}

}  // namespace rzy::ui
