// The window through its real widgets: what it shows, how focus moves, and
// what a press does.

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <map>

#include "commands/commands.h"
#include "core/sheet.h"
#include "layout/colours.h"
#include "layout/layout.h"
#include "ui/accessibility.h"
#include "ui/app_setup.h"
#include "ui/box.h"
#include "ui/form1.h"
#include "tests/press_cases/press_cases.h"
#include "tests/ui/widget_helpers.h"

using rzy::Field;
using rzy::ui::Form1;
using rzy::Group;

namespace {

QString TextOf(const Form1& form, Field field) { return form.box(field)->text(); }

std::map<QString, QRect> Geometries(const QWidget& window) {
  std::map<QString, QRect> all;
  for (const QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<const rzy::ui::Announcement*>(child)) continue;  // no control: it draws nothing
    all[child->objectName() + child->property("index").toString()] = child->geometry();
  }
  return all;
}

using rzy::testing::DarkPalette;
using rzy::testing::Type;

// The contrast with the background of a label's strongest ink, as drawn.
struct Ink {
  double contrast = 1;
  QColor colour;
  int exactPixels = 0;  // pixels in the given colour
};

Ink InkOf(const QImage& window, const QLabel& label, QColor exact) {
  const QColor background = label.palette().color(QPalette::Window);
  const auto rgb = [](QColor c) {
    return rzy::Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
  };
  Ink ink;
  const QRect place = label.geometry();
  for (int y = place.top(); y <= place.bottom(); ++y) {
    for (int x = place.left(); x <= place.right(); ++x) {
      const QColor pixel = window.pixelColor(x, y);
      if (pixel == exact) ++ink.exactPixels;
      const double contrast = rzy::Contrast(rgb(pixel), rgb(background));
      if (contrast > ink.contrast) ink = {contrast, pixel, ink.exactPixels};
    }
  }
  return ink;
}

using rzy::testing::PressCase;

const std::vector<PressCase>& Cases() {
  static const std::vector<PressCase> cases = rzy::testing::ReadPressCases(RZY_PRESS_CASES);
  return cases;
}

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1> form_;

  void Press(Group group) { QTest::mouseClick(form_->button(group), Qt::LeftButton); }

  // Ends the warning with a key, as the user would once it has come up.
  void Dismiss(QMessageBox* box, Qt::Key key) {
    QTRY_VERIFY(box->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget(), key);
    QVERIFY(!box->isVisible());
  }

 private slots:
  void initTestCase() { rzy::ui::SetUpApplication(*qApp); }

  void init() {
    form_ = std::make_unique<Form1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void startsWithTheInitialTextsAndFocusOnZo() {
    QCOMPARE(form_->windowTitle(), QString("Reflection - Z - Y"));
    QCOMPARE(form_->size(), QSize(757, 426));
    for (const Field field : rzy::kAllFields) {
      QCOMPARE(TextOf(*form_, field), field == Field::Zo ? QString("50.0") : QString("0.0"));
    }
    QCOMPARE(QApplication::focusWidget(), form_->box(Field::Zo));
    QCOMPARE(form_->box(Field::Zo)->selectedText(), QString("50.0"));
    QVERIFY(form_->failureBox() == nullptr);
    // Typing replaces the selected text, as in a dialog box.
    QTest::keyClicks(QApplication::focusWidget(), "75");
    QCOMPARE(TextOf(*form_, Field::Zo), QString("75"));
  }

  void holdsTheControlsOfTheLayout() {
    QCOMPARE(form_->findChildren<QLineEdit*>().size(), 14);
    QCOMPARE(form_->findChildren<QPushButton*>().size(), 4);
    QCOMPARE(form_->findChildren<QLabel*>().size(), 25);
    QCOMPARE(form_->findChildren<QFrame*>().size() - 25, 3);  // QLabel is a QFrame
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    // Places in pixels, read off the table's twips by hand.
    const std::map<QString, QRect> expected = {
        {"Zo", {176, 16, 65, 28}},          {"TITLE", {288, 16, 433, 33}},
        {"Label201", {56, 288, 113, 25}},   {"Label210", {272, 256, 33, 25}},
        {"Reflection", {336, 96, 81, 33}},  {"ReturnLoss", {336, 352, 81, 33}},
        {"RetLossOut", {608, 184, 89, 28}}, {"Label124", {464, 192, 153, 25}},
        {"Label70", {712, 128, 17, 25}},    {"web_address", {512, 384, 153, 25}},
        {"Line1", {24, 160, 712, 1}},       {"Line3", {24, 240, 264, 1}},
        {"Line2", {24, 320, 712, 1}},       {"ZORVEL", {512, 352, 153, 25}},
    };
    const std::map<QString, QRect> actual = Geometries(*form_);
    QCOMPARE(actual.size(), std::size_t{46});
    for (const auto& [name, rect] : expected) {
      QVERIFY2(actual.count(name) == 1, qPrintable(name));
      QCOMPARE(actual.at(name), rect);
    }
    QCOMPARE(form_->findChild<QLabel*>("TITLE")->text(), QString("REFLECTION  -  IMPEDANCE - ADMITTANCE"));
    QCOMPARE(form_->findChild<QLabel*>("Label10")->text(), QString::fromUtf8("\u03A9"));
    QCOMPARE(form_->findChild<QLabel*>("TITLE")->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QCOMPARE(form_->findChild<QLabel*>("ZORVEL")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    QCOMPARE(form_->findChild<QFrame*>("Line2")->palette().color(QPalette::Window), QColor(128, 128, 128));
  }

  // Where a label's box reaches into a text box, the text box is on top.
  void drawsTextBoxesOverLabels() {
    const QWidget* label12 = form_->findChild<QLabel*>("Label12");
    const QWidget* retLossOut = form_->box(Field::RetLossOut);
    QVERIFY(label12->geometry().intersects(retLossOut->geometry()));
    const QPoint overlap = retLossOut->geometry().topLeft() + QPoint(2, 10);
    QCOMPARE(form_->childAt(overlap), retLossOut);
    const QWidget* label17 = form_->findChild<QLabel*>("Label17");
    QVERIFY(label17->geometry().intersects(form_->box(Field::RetLossAngIn)->geometry()));
  }

  void tabAndShiftTabFollowTheTabOrder() {
    const QStringList order = {"RhoMagIn",  "RhoAngIn",  "R_Out",     "X_Out",        "Reflection", "R_In",
                               "X_In",      "Impedance", "RhoMagOut", "RhoAngOut",    "RetLossOut",
                               "RetLossAngIn", "RetLossIn", "ReturnLoss", "B_In",      "G_In",
                               "Admittance", "Zo"};
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Admittance"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("G_In"));
  }

  void resultBoxesTakeFocusAndSelectionButNotTyping() {
    for (const Field field : {Field::R_Out, Field::X_Out, Field::RetLossOut, Field::RhoMagOut, Field::RhoAngOut}) {
      QLineEdit* box = form_->box(field);
      QVERIFY(box->isReadOnly());
      QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
      box->setFocus();
      QTest::keyClicks(box, "123");
      QTest::keyClick(box, Qt::Key_Backspace);
      QCOMPARE(box->text(), QString("0.0"));
      box->selectAll();
      QCOMPARE(box->selectedText(), QString("0.0"));
    }
  }

  void typingAndClickingLabelsRunNothing() {
    Type(form_->box(Field::R_In), "100");
    Type(form_->box(Field::X_In), "50");
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
      QTest::mouseClick(const_cast<QLabel*>(label), Qt::LeftButton);
    }
    QCOMPARE(TextOf(*form_, Field::R_In), QString("100"));
    QCOMPARE(TextOf(*form_, Field::RhoMagOut), QString("0.0"));
    QCOMPARE(TextOf(*form_, Field::Zo), QString("50.0"));
  }

  // The shared table of press cases, typed and pressed through the widgets.
  void pressCases_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Cases().size(); ++i) QTest::newRow(Cases()[i].name.c_str()) << int(i);
  }
  void pressCases() {
    QFETCH(int, index);
    const PressCase& c = Cases()[std::size_t(index)];
    for (const auto& [field, text] : c.typed) Type(form_->box(field), QString::fromStdString(text));
    Press(c.group);
    for (const auto& [field, text] : c.expected) {
      QCOMPARE(TextOf(*form_, field), QString::fromStdString(text));
    }
    if (!c.fails) {
      QVERIFY(form_->failureBox() == nullptr);
      return;
    }
    // The warning says what the core says; dismissed from the keyboard, it
    // takes the user to the field, selected so that typing replaces it.
    rzy::Sheet sheet = rzy::testing::SheetWith(c.typed);
    const rzy::Outcome outcome = rzy::Calculate(c.group, sheet);
    QMessageBox* box = form_->failureBox();
    QVERIFY(box != nullptr && box->isVisible());
    QCOMPARE(box->text(), QString::fromStdString(outcome.reason()));
    Dismiss(box, index % 2 == 0 ? Qt::Key_Return : Qt::Key_Escape);
    QLineEdit* mend = form_->box(c.failField);
    QTRY_COMPARE(QApplication::focusWidget(), mend);
    QCOMPARE(mend->selectedText(), mend->text());
    QTest::keyClicks(mend, "7");
    QCOMPARE(mend->text(), QString("7"));
  }

  void keysOnAFocusedButtonClickIt_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  }
  void keysOnAFocusedButtonClickIt() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Type(form_->box(Field::R_In), "100");
    Type(form_->box(Field::X_In), "50");
    QTest::keyClick(form_->box(Field::X_In), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->button(Group::Impedance));
    QSignalSpy clicks(form_->button(Group::Impedance), &QPushButton::clicked);
    QTest::keyClick(form_->button(Group::Impedance), key, modifiers);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(TextOf(*form_, Field::RhoMagOut), QString(" 0.45"));
  }

  // A result wider than its box: the tooltip holds the whole text, which
  // stays the box's text; a text that fits has no tooltip.
  void aCutTextIsWholeInItsTooltip() {
    Type(form_->box(Field::R_In), "12345678.9");
    Type(form_->box(Field::X_In), "-98765.4");
    Press(Group::Impedance);
    const auto tipOf = [](QLineEdit* box) {
      QToolTip::hideText();
      (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
      QHelpEvent help(QEvent::ToolTip, box->rect().center(), box->mapToGlobal(box->rect().center()));
      QApplication::sendEvent(box, &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    auto* cut = qobject_cast<rzy::ui::Box*>(form_->box(Field::R_Out));
    QVERIFY(cut != nullptr && cut->IsCut());
    QCOMPARE(cut->text(), QString(" 12345678.90"));
    QCOMPARE(tipOf(cut), QString(" 12345678.90"));
    QCOMPARE(TextOf(*form_, Field::X_Out), QString(" -98765.40"));
    QCOMPARE(tipOf(form_->box(Field::X_Out)), QString());
    QToolTip::hideText();
  }

  void keepsItsSizeAtLeast() {
    const QSize size = form_->size();
    QCOMPARE(form_->minimumSize(), size);
    form_->resize(450, 250);
    QTRY_COMPARE(form_->size(), size);
  }

  void enterAndEscapePressNoButton() {
    QSignalSpy clicks(form_->button(Group::Impedance), &QPushButton::clicked);
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
    }
    Type(form_->box(Field::R_In), "100");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(form_->box(Field::R_In), key);
    }
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(TextOf(*form_, Field::R_In), QString("100"));
    QCOMPARE(TextOf(*form_, Field::RhoMagOut), QString("0.0"));
    QVERIFY(form_->isVisible());
  }

  void twoQuickPressesRunTwice() {
    Type(form_->box(Field::R_In), "50");
    Type(form_->box(Field::X_In), "0.00001");
    Press(Group::Impedance);
    Press(Group::Impedance);
    // The second press works from the rounded X that the first one left.
    QCOMPARE(TextOf(*form_, Field::RetLossOut), QString(" 400.00"));
    QCOMPARE(TextOf(*form_, Field::RhoAngOut), QString(" 0.00"));
  }

  // A failure after a success: the warning, and every box as it was, the
  // results of the success beside the typed Zo of 0.
  void aFailedPressWarnsChangesNothingAndTheNextOneWorks() {
    Type(form_->box(Field::RhoMagIn), "0.5");
    Type(form_->box(Field::RhoAngIn), "30");
    Press(Group::Reflection);
    Type(form_->box(Field::Zo), "0");
    std::map<Field, QString> pressed;
    for (const Field field : rzy::kAllFields) pressed[field] = TextOf(*form_, field);
    QCOMPARE(pressed[Field::RhoMagIn], QString(" 0.50"));
    Press(Group::Reflection);
    rzy::Sheet zoZero;
    zoZero[Field::Zo] = "0";
    const rzy::Outcome outcome = rzy::Calculate(Group::Reflection, zoZero);
    QCOMPARE(outcome.kind(), rzy::FailureKind::ZoIsZero);
    QMessageBox* box = form_->failureBox();
    QVERIFY(box != nullptr);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QString("Reflection - Z - Y"));
    QCOMPARE(box->text(), QString::fromStdString(outcome.reason()));
    QCOMPARE(box->icon(), QMessageBox::Warning);
    for (const Field field : rzy::kAllFields) QCOMPARE(TextOf(*form_, field), pressed[field]);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisible());

    Type(form_->box(Field::Zo), "50");
    Type(form_->box(Field::R_In), "100");
    Type(form_->box(Field::X_In), "50");
    Press(Group::Impedance);
    QVERIFY(!box->isVisible());
    QCOMPARE(TextOf(*form_, Field::G_In), QString(" 8.00"));
  }

  // From the keyboard alone: a Zo of 0 typed over the start's selection, a
  // press with Space, the warning ended with Esc, and Zo retyped at once.
  void aFailureTakesTheUserToTheFieldToMend() {
    QTest::keyClicks(QApplication::focusWidget(), "0");
    for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->button(Group::Reflection));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QMessageBox* box = form_->failureBox();
    QVERIFY(box != nullptr && box->isVisible());
    Dismiss(box, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), form_->box(Field::Zo));
    QCOMPARE(form_->box(Field::Zo)->selectedText(), QString("0"));
    QTest::keyClicks(QApplication::focusWidget(), "75");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "0.5");
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!box->isVisible());
    QCOMPARE(TextOf(*form_, Field::R_In), QString(" 225.00"));
  }

  void enlargingMovesNothing() {
    const std::map<QString, QRect> before = Geometries(*form_);
    form_->resize(1400, 900);
    QCOMPARE(Geometries(*form_), before);
    form_->showMaximized();
    QTest::qWait(50);
    QCOMPARE(Geometries(*form_), before);
  }

  // With the fonts actually used, no caption is cut off in its fixed box.
  void captionsFit() {
    // The ink of each caption, placed as the label places it, stays inside.
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
      const QFontMetrics metrics(label->font());
      const QRect box = label->contentsRect();
      const int advance = metrics.horizontalAdvance(label->text());
      const int left = label->alignment() & Qt::AlignHCenter ? (box.width() - advance) / 2 : 0;
      const QRect ink = metrics.tightBoundingRect(label->text()).translated(left, metrics.ascent());
      const QString what = label->objectName() + ": " + label->text();
      QVERIFY2(advance <= box.width(), qPrintable(what));
      QVERIFY2(box.contains(ink), qPrintable(what));
    }
    for (const QPushButton* button : form_->findChildren<QPushButton*>()) {
      QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8 <= button->width());
    }
    const QFontInfo box(form_->box(Field::Zo)->font());
    const QFontInfo title(form_->findChild<QLabel*>("TITLE")->font());
    QVERIFY2(box.family() == "MS Sans Serif" || box.family() == "Liberation Sans", qPrintable(box.family()));
    QVERIFY2(title.family() == "Arial Narrow" || title.family() == "Liberation Sans Narrow",
             qPrintable(title.family()));
    QCOMPARE(form_->box(Field::Zo)->font().pixelSize(), 16);
    QVERIFY(form_->findChild<QLabel*>("ZORVEL")->font().italic());
  }

  void screenReadersHearTheCaptions() {
    QCOMPARE(form_->box(Field::Zo)->accessibleName(), QString("Reference Z"));
    QCOMPARE(form_->box(Field::RhoAngIn)->accessibleName(), QString("Reflection Angle"));
    QCOMPARE(form_->box(Field::RetLossAngIn)->accessibleName(), QString("Reflection Angle of the return loss"));
    QCOMPARE(form_->button(Group::Reflection)->accessibleName(), QString("Calculate from reflection"));
    QCOMPARE(form_->box(Field::RetLossOut)->accessibleName(), QString("Return Loss (result)"));
    QCOMPARE(form_->button(Group::ReturnLoss)->accessibleDescription(), QString("Calculate from the return loss"));
    QCOMPARE(form_->button(Group::Admittance)->accessibleDescription(), QString("Calculate from the admittance"));
    QCOMPARE(form_->findChild<QLabel*>("Label6")->accessibleName(), QString("ohms"));
  }

  // The window is built in the boxes' font, but the application keeps its
  // own for the windows that come later.
  void buildingTheWindowLeavesTheApplicationFont() {
    const QFont before = QApplication::font();
    const std::unique_ptr<Form1> window = rzy::ui::BuildMainWindow();
    QCOMPARE(QApplication::font(), before);
    QCOMPARE(window->font(), before);
    QCOMPARE(window->box(Field::Zo)->font(), form_->box(Field::Zo)->font());
    QCOMPARE(window->button(Group::Impedance)->font(), form_->button(Group::Impedance)->font());
  }

  // A drawn image at every size a window system asks for, none scaled.
  void theWindowCarriesTheIconAtEverySize() {
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> sizes;
    for (const int size : {16, 22, 24, 32, 48, 64}) sizes.append(QSize(size, size));
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
      const QImage image = icon.pixmap(size).toImage();
      QCOMPARE(image.size(), size);
      QCOMPARE(image.pixelColor(0, 0), QColor(255, 255, 0));
      // The horizontal axis, one or two pixels thick across the middle.
      const int axis = std::min(image.pixelColor(size.width() / 4, size.height() / 2 - 1).green(),
                                image.pixelColor(size.width() / 4, size.height() / 2).green());
      QVERIFY2(axis < 128, qPrintable(QString::number(size.width())));
    }
    QCOMPARE(QApplication::applicationVersion(), QString("1.00"));
    QCOMPARE(QApplication::organizationName(), QString("ZORVEL"));
  }

  // The keypad's decimal key is the decimal point whatever the layout types
  // with it; the main keyboard's comma stays a comma and ends the number.
  // Qt's Wayland plugin leaves out the keypad modifier: the keysym tells.
  void keypadDecimalKeyTypesThePeriod_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("magnitude");
    constexpr quint32 separator = 0xffac, decimal = 0xffae, comma = 0x2c;
    QTest::newRow("keypad, German layout") << int(Qt::Key_Comma) << true << separator << "," << "0.5" << " 0.50";
    QTest::newRow("keypad, decimal key typing a comma")
        << int(Qt::Key_Period) << true << decimal << "," << "0.5" << " 0.50";
    QTest::newRow("keypad, US layout") << int(Qt::Key_Period) << true << decimal << "." << "0.5" << " 0.50";
    QTest::newRow("Wayland keypad, German layout")
        << int(Qt::Key_Comma) << false << separator << "," << "0.5" << " 0.50";
    QTest::newRow("Wayland keypad, US layout") << int(Qt::Key_Period) << false << decimal << "." << "0.5" << " 0.50";
    QTest::newRow("main keyboard comma") << int(Qt::Key_Comma) << false << comma << "," << "0,5" << " 0.00";
  }
  void keypadDecimalKeyTypesThePeriod() {
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(quint32, keysym);
    QFETCH(QString, keyText);
    QLineEdit* box = form_->box(Field::RhoMagIn);
    Type(box, "0");
    const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, modifiers, 0, keysym, 0, keyText);
      QApplication::sendEvent(box, &event);
    }
    QTest::keyClick(box, Qt::Key_5, modifiers);
    QTEST(box->text(), "typed");
    Press(Group::Reflection);
    QTEST(TextOf(*form_, Field::RhoMagOut), "magnitude");
  }

  // The title and the maker's labels keep the table's colours on a light
  // palette, and on a dark one show the same hues light enough to read.
  void colouredLabelsReadOnEveryPalette_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light (the style's own)") << QApplication::style()->standardPalette() << false;
    QTest::newRow("Breeze Dark") << DarkPalette({42, 46, 50}, {252, 252, 252}, {27, 30, 32}, {49, 54, 59}) << true;
    QTest::newRow("Adwaita dark") << DarkPalette({53, 53, 53}, {238, 238, 236}, {45, 45, 45}, {53, 53, 53}) << true;
    QTest::newRow("qt6ct darker") << DarkPalette({34, 32, 32}, {255, 255, 255}, {61, 61, 61}, {66, 66, 69}) << true;
  }
  void colouredLabelsReadOnEveryPalette() {
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    // Once as the desktop switches its palette under the open window, once
    // for a window opened under it.
    QApplication::setPalette(palette);
    Form1 opened;
    opened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opened));
    for (Form1* window : {form_.get(), &opened}) {
      const QImage image = window->grab().toImage();
      for (const auto& [name, own] : {std::pair{"TITLE", QColor(192, 0, 0)}, {"ZORVEL", QColor(0, 0, 192)},
                                         {"web_address", QColor(0, 0, 192)}}) {
        const Ink ink = InkOf(image, *window->findChild<QLabel*>(name), own);
        const QString what = QString("%1: %2 at %3 : 1").arg(name, ink.colour.name()).arg(ink.contrast, 0, 'f', 2);
        qInfo("%s", qPrintable(what));
        if (dark) {
          QVERIFY2(ink.contrast >= 4.5, qPrintable(what));
          QVERIFY2(std::abs(ink.colour.hslHue() - own.hslHue()) <= 5 ||
                       std::abs(ink.colour.hslHue() - own.hslHue()) >= 355,
                   qPrintable(what));
          QCOMPARE(ink.exactPixels, 0);
        } else {
          QVERIFY2(ink.exactPixels > 50, qPrintable(what));
          QCOMPARE(ink.colour, own);
        }
      }
    }
    QApplication::setPalette(before);
  }

  // The event loop ends as the window closes: nothing asks, nothing is saved.
  void closingEndsAtOnce() {
    Type(form_->box(Field::R_In), "100");
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form_->isVisible());
  }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
