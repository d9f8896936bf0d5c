#include "ui/form1.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <vector>

#include "commands/commands.h"
#include "layout/words.h"
#include "ui/fonts.h"

namespace rzy::ui {
namespace {

QRect Geometry(const Control& control) {
  return {Px(control.left), Px(control.top), Px(control.width), Px(control.height)};
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle(kCaption);
  resize(Px(kClientTwips.width), Px(kClientTwips.height));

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
  box(Field::Zo)->setFocus();

  connect(button(Group::Reflection), &QPushButton::clicked, this, &Form1::CalcReflection);
  connect(button(Group::Impedance), &QPushButton::clicked, this, &Form1::CalcImpedance);
  connect(button(Group::ReturnLoss), &QPushButton::clicked, this, &Form1::CalcReturnLoss);
  connect(button(Group::Admittance), &QPushButton::clicked, this, &Form1::CalcAdmittance);
}

void Form1::BuildControl(const Control& control, const Sheet& initial) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case Kind::TextBox:
    case Kind::LockedTextBox: {
      auto* edit = new QLineEdit(Text(initial[*control.field].c_str()), this);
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
      auto* button = new QPushButton(Text(control.text), this);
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
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText,
                       control.colour ? QColor(control.colour->red, control.colour->green, control.colour->blue)
                                   : palette.color(QPalette::ButtonText));
      label->setPalette(palette);
      if (Text(control.text) == Text(kOhm)) label->setAccessibleName("ohms");
      widget = label;
      break;
    }
  }
  widget->setFont(FontFor(control.font));
  widget->setGeometry(Geometry(control));
}

void Form1::CalcReflection() { Run(&rzy::CalcReflection); }
void Form1::CalcImpedance() { Run(&rzy::CalcImpedance); }
void Form1::CalcReturnLoss() { Run(&rzy::CalcReturnLoss); }
void Form1::CalcAdmittance() { Run(&rzy::CalcAdmittance); }

void Form1::Run(Outcome (*command)(Sheet&)) {
  Sheet sheet;
  for (const Field field : kAllFields) sheet[field] = box(field)->text().toStdString();
  const Sheet before = sheet;
  const Outcome outcome = command(sheet);
  for (const Field field : kAllFields) {
    if (sheet[field] != before[field]) box(field)->setText(QString::fromStdString(sheet[field]));
  }
  if (!outcome) ReportFailure(outcome);
}

void Form1::ReportFailure(const Outcome& outcome) {
  if (failureBox_ == nullptr) {
    failureBox_ = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
    failureBox_->setObjectName("failureBox");
    failureBox_->setWindowModality(Qt::WindowModal);
  }
  failureBox_->setText(QString::fromStdString(outcome.reason()));
  // Afterwards, take the user to the field to mend, where there is one.
  disconnect(failureBox_, &QMessageBox::finished, this, nullptr);
  if (const std::optional<Field> field = outcome.field()) {
    QLineEdit* target = box(*field);
    connect(failureBox_, &QMessageBox::finished, this, [target] {
      target->setFocus(Qt::OtherFocusReason);
      target->selectAll();
    });
  }
  failureBox_->open();
}

}  // namespace rzy::ui
