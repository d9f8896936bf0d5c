// The real window under a long run of seeded random keys, texts, pastes and
// clicks. After every press the sheet must be sound (the same checks as the
// fuzzer's), no other action may touch a result, and no message box may be
// left blocking. RZY_SOAK_SEED and RZY_SOAK_STEPS change the run.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <random>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/sheet.h"
#include "tests/commands/press_invariants.h"
#include "ui/app_setup.h"
#include "ui/form1.h"

using rzy::Field;
using rzy::ui::Form1;

namespace {

rzy::Sheet SheetOf(const Form1& form) {
  rzy::Sheet sheet;
  for (const Field field : rzy::kAllFields) sheet[field] = form.box(field)->text().toStdString();
  return sheet;
}

int FromEnvironment(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

// Texts worth typing: the examples' own, odd forms, values at the edges of
// the double range, words, and characters from beyond ASCII.
const std::vector<QString> kTexts = {
    "50", "50.0", "75.0 ohms", "0", "0.0", "-50", "0.5", "30", "-90", "180", "-180", "390", "0.9999",
    "1.5", "-3", "100", "25", "0.00001", "-0.0001", "20", "150", "300000", "-5", "10", "46", "-6",
    "-7000", "1e999", "-1e400", "1e308", "1e200", "1e-400", "1.7976931348623157e308", "4.9e-324", "1e23",
    "abc", "", " ", "75 ohm", "12,5", "1 2 3", "-.5", ".", "-", "+", "1e", "1e+", "5.", "0x10", "nan",
    "inf", "-inf", "Infinity", "--5", "1.2.3", "- 5.00", " 53.09", "1E-20", "\t4\n2", QString::fromUtf8("\u22125"),
    QString::fromUtf8("50 \u03A9"), QString::fromUtf8("\u00B5S"), QString::fromUtf8("\u0665\u0660"),
};

QString RandomText(std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 9);
  if (kind(random) < 7) return kTexts[std::uniform_int_distribution<std::size_t>(0, kTexts.size() - 1)(random)];
  const QString alphabet = QString::fromUtf8("0123456789.-+eE ,x\u03A9");
  QString text;
  const int length = std::uniform_int_distribution<int>(1, 24)(random);
  for (int i = 0; i < length; ++i) text += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(random)];
  return text;
}

// Typing, one key event per character; QTest::keyClicks takes ASCII only.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Long and odd texts, for the clipboard.
QString RandomPaste(std::mt19937& random) {
  switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0: return QString(400, '9');
    case 1: return "0." + QString(350, '0') + "1e360";
    case 2: return QString(2000, ' ') + "42";
    case 3: return QString::fromUtf8("12\u00A0345,67 \u2126\r\n8");
    default: return RandomText(random).repeated(std::uniform_int_distribution<int>(1, 300)(random));
  }
}

// Qt's offscreen platform says this of every message box it shows.
QtMessageHandler testHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("does not support propagateSizeHints")) return;
  testHandler(type, context, message);
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    rzy::ui::SetUpApplication(*qApp);
    testHandler = qInstallMessageHandler(QuietHandler);
  }

  void randomKeysTextsAndClicks() {
    const int seed = FromEnvironment("RZY_SOAK_SEED", 20261222);
    const int steps = FromEnvironment("RZY_SOAK_STEPS", 20000);
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    int clicks = 0;
    rzy::Group pressed = rzy::Group::Impedance;
    for (const rzy::Group group : rzy::kAllGroups) {
      connect(form.button(group), &QPushButton::clicked, this, [&clicks, &pressed, group] {
        ++clicks;
        pressed = group;
      });
    }

    int presses = 0;
    int failures = 0;
    for (int step = 0; step < steps; ++step) {
      const rzy::Sheet before = SheetOf(form);
      const int clicksBefore = clicks;
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus != nullptr);
      const Field field = static_cast<Field>(pick(int(rzy::kFieldCount)));
      switch (pick(10)) {
        case 0:
        case 1: QTest::mouseClick(buttons[pick(int(buttons.size()))], Qt::LeftButton); break;
        case 2: QTest::keyClick(focus, pick(3) == 0 ? Qt::Key_Backtab : Qt::Key_Tab); break;
        case 3: QTest::keyClick(focus, Qt::Key_Space); break;
        case 4:
        case 5:
          form.box(field)->setFocus();
          if (pick(2) == 0) form.box(field)->selectAll();
          Type(form.box(field), RandomText(random));
          break;
        case 6:
          QApplication::clipboard()->setText(RandomPaste(random));
          form.box(field)->setFocus();
          form.box(field)->selectAll();
          QTest::keyClick(form.box(field), Qt::Key_V, Qt::ControlModifier);
          break;
        case 7: {
          const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete,
                                  Qt::Key_Home,   Qt::Key_End,   Qt::Key_Left,   Qt::Key_Right};
          QTest::keyClick(focus, keys[pick(9)]);
          break;
        }
        case 8: QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier); break;
        default: QTest::mouseClick(labels[pick(int(labels.size()))], Qt::LeftButton); break;
      }

      const rzy::Sheet after = SheetOf(form);
      QMessageBox* box = form.failureBox();
      const bool failed = box != nullptr && box->isVisible();
      const QString where = QString("seed %1, step %2").arg(seed).arg(step);
      if (clicks == clicksBefore) {
        QVERIFY2(!failed, qPrintable(where));
        for (const Field result : {Field::R_Out, Field::X_Out, Field::RetLossOut, Field::RhoMagOut, Field::RhoAngOut}) {
          QVERIFY2(after[result] == before[result], qPrintable(where + ": a result changed without a press"));
        }
        continue;
      }
      QVERIFY2(clicks == clicksBefore + 1, qPrintable(where));
      ++presses;
      // The window shows what the core makes of the same texts, and that holds up.
      rzy::Sheet core = before;
      const rzy::Outcome outcome = rzy::Calculate(pressed, core);
      QVERIFY2(core == after, qPrintable(where + ": the window's texts differ from the core's"));
      QVERIFY2(failed == !outcome.ok(), qPrintable(where + ": a warning without a failure, or none with one"));
      if (failed) QVERIFY2(box->text().toStdString() == outcome.reason(), qPrintable(where + ": another warning"));
      const std::string problem = rzy::testing::PressProblem(pressed, before, after, outcome);
      QVERIFY2(problem.empty(), qPrintable(where + ": " + QString::fromStdString(problem)));
      if (failed) {
        ++failures;
        QTest::keyClick(box, pick(2) == 0 ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY2(!box->isVisible(), qPrintable(where + ": the warning stayed open"));
        // and takes the user to the field to mend, selected whole.
        QLineEdit* mend = form.box(outcome.field().value_or(Field::Zo));
        QVERIFY2(QApplication::focusWidget() == mend && mend->selectedText() == mend->text(),
                 qPrintable(where + ": not at " + mend->objectName() + ", selected"));
      }
      QVERIFY2(QApplication::activeModalWidget() == nullptr, qPrintable(where + ": a box is left blocking"));
    }
    qInfo("soak: seed %d, %d steps, %d presses, %d of them warned, 0 faults", seed, steps, presses, failures);
    QVERIFY(presses > steps / 5);
  }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
