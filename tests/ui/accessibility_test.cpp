// The window as assistive technology finds it, through Qt's accessible
// interfaces in this process: the AT-SPI test checks the same over the bus.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <map>
#include <set>
#include <vector>

#include "layout/layout.h"
#include "ui/accessibility.h"
#include "ui/app_setup.h"
#include "ui/form1.h"

using rzy::Field;
using rzy::Group;
using rzy::ui::Form1;

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// What a screen reader hears: Qt tells it of each showing of the notification
// (over AT-SPI the showing state changes, and Orca speaks the name).
class Listener : public QObject {
 public:
  explicit Listener(QWidget* announcement) { announcement->installEventFilter(this); }
  QStringList heard;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      QAccessibleInterface* iface = Of(object);
      heard << (iface->role() == QAccessible::Notification ? iface->text(QAccessible::Name) : "not a notification");
    }
    return false;
  }
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1> form_;

 private slots:
  void initTestCase() {
    rzy::ui::SetUpApplication(*qApp);
  }

  void init() {
    form_ = std::make_unique<Form1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  // Orca builds the line from the attribute runs: a run must span the text
  // at every offset, or the last character goes unread.
  void textIsOneRunToTheLastCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("result") << " 97.66";
    QTest::newRow("one digit") << "0";
    QTest::newRow("initial") << "50.0";
    QTest::newRow("empty") << "";
  }
  void textIsOneRunToTheLastCharacter() {
    QFETCH(QString, text);
    for (const Field field : {Field::Zo, Field::R_Out}) {
      form_->box(field)->setText(text);
      QAccessibleTextInterface* iface = Of(form_->box(field))->textInterface();
      QVERIFY(iface != nullptr);
      const int count = static_cast<int>(text.size());
      QCOMPARE(iface->characterCount(), count);
      QCOMPARE(iface->text(0, -1), text);
      QString line;
      for (int offset = 0; offset <= count; ++offset) {
        int start = -1;
        int end = -1;
        QCOMPARE(iface->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, count);
      }
      for (int offset = 0, start = 0, end = 0; offset < count; offset = end) {
        iface->attributes(offset, &start, &end);
        line += iface->text(start, end);
      }
      QCOMPARE(line, text);
    }
  }

  void resultBoxesRefuseWritesAndTypedBoxesTakeThem() {
    for (const Field field : rzy::kAllFields) {
      QLineEdit* box = form_->box(field);
      QAccessibleInterface* iface = Of(box);
      const QAccessible::State state = iface->state();
      const QString what = box->objectName();
      QVERIFY2(state.readOnly == IsResult(field), qPrintable(what));
      QVERIFY2(state.editable == !IsResult(field), qPrintable(what));
      QVERIFY2((iface->editableTextInterface() == nullptr) == IsResult(field), qPrintable(what));
      iface->setText(QAccessible::Value, "123");
      QCOMPARE(box->text(), IsResult(field) ? QString("0.0") : QString("123"));
    }
    QAccessibleEditableTextInterface* zo = Of(form_->box(Field::Zo))->editableTextInterface();
    zo->replaceText(0, -1, "75");
    zo->insertText(2, ".5");
    zo->deleteText(0, 1);
    QCOMPARE(form_->box(Field::Zo)->text(), QString("5.5"));
  }

  // Each box is labelled by its caption, which names it as its accessible
  // name does; no two controls share a name.
  void captionsLabelTheirBoxesAndNamesDiffer() {
    std::set<QString> names;
    for (const Field field : rzy::kAllFields) {
      QLineEdit* box = form_->box(field);
      const auto labels = Of(box)->relations(QAccessible::Label);
      QCOMPARE(labels.size(), 1);
      auto* caption = qobject_cast<QLabel*>(labels.front().first->object());
      QVERIFY(caption != nullptr);
      const QString name = Of(box)->text(QAccessible::Name);
      QVERIFY2(name.startsWith(caption->text()), qPrintable(name + " / " + caption->text()));
      QCOMPARE(labels.front().first->text(QAccessible::Name), name);
      const auto labelled = Of(caption)->relations(QAccessible::Labelled);
      QCOMPARE(labelled.size(), 1);
      QCOMPARE(labelled.front().first->object(), box);
      names.insert(name);
    }
    for (const Group group : {Group::Reflection, Group::Impedance, Group::Admittance, Group::ReturnLoss}) {
      const QString name = Of(form_->button(group))->text(QAccessible::Name);
      QVERIFY(name.startsWith("Calculate "));
      QVERIFY(!Of(form_->button(group))->text(QAccessible::Description).isEmpty());
      names.insert(name);
    }
    QCOMPARE(names.size(), std::size_t{18});
  }

  // Each box's description says what the box holds, checked against the
  // field: its quantity, and its unit and no other.
  void eachDescriptionSaysWhatItsBoxHolds() {
    const QStringList units = {"ohms", "millisiemens", "decibels", "degrees"};
    const std::map<Field, QStringList> words = {
        {Field::Zo, {"reference impedance", "ohms"}},
        {Field::RhoMagIn, {"magnitude", "reflection"}},
        {Field::RhoAngIn, {"angle", "reflection", "degrees"}},
        {Field::R_In, {"resistance", "ohms"}},
        {Field::X_In, {"reactance", "ohms"}},
        {Field::G_In, {"conductance", "millisiemens"}},
        {Field::B_In, {"susceptance", "millisiemens"}},
        {Field::RetLossIn, {"return loss", "decibels"}},
        {Field::RetLossAngIn, {"angle", "return loss", "degrees"}},
        {Field::R_Out, {"resistance", "ohms"}},
        {Field::X_Out, {"reactance", "ohms"}},
        {Field::RetLossOut, {"return loss", "decibels"}},
        {Field::RhoMagOut, {"magnitude", "reflection"}},
        {Field::RhoAngOut, {"angle", "reflection", "degrees"}},
    };
    QCOMPARE(words.size(), rzy::kFieldCount);
    for (const auto& [field, wanted] : words) {
      const QString description = Of(form_->box(field))->text(QAccessible::Description).toLower();
      const QString what = form_->box(field)->objectName() + ": " + description;
      for (const QString& word : wanted) QVERIFY2(description.contains(word), qPrintable(what + " lacks " + word));
      for (const QString& unit : units) {
        if (!wanted.contains(unit)) QVERIFY2(!description.contains(unit), qPrintable(what + " says " + unit));
      }
      // A magnitude is no angle, nor an angle a magnitude.
      QVERIFY2(!(description.contains("angle") && description.contains("magnitude")), qPrintable(what));
    }
    const std::map<Group, QString> groups = {{Group::Reflection, "reflection"}, {Group::Impedance, "impedance"},
                                             {Group::Admittance, "admittance"}, {Group::ReturnLoss, "return loss"}};
    for (const auto& [group, word] : groups) {
      const QString description = Of(form_->button(group))->text(QAccessible::Description).toLower();
      QVERIFY2(description.contains(word), qPrintable(description));
    }
  }

  // A unit label says its unit as a word, and its box's description ends with it.
  void unitLabelsDescribeTheirBoxes() {
    int units = 0;
    for (QLabel* label : form_->findChildren<QLabel*>()) {
      if (label->text() != QString::fromUtf8(rzy::kOhm) && label->text() != "mS" && label->text() != "dB") continue;
      ++units;
      const QString word = Of(label)->text(QAccessible::Name);
      QVERIFY2(word == "ohms" || word == "millisiemens" || word == "decibels", qPrintable(word));
      const QString description = Of(label)->text(QAccessible::Description);
      QVERIFY2(description.endsWith(", " + word), qPrintable(description));
      bool described = false;
      for (const Field field : rzy::kAllFields) {
        const QRect box = form_->box(field)->geometry();
        if (box.top() <= label->y() && label->y() <= box.bottom() && box.right() < label->x()) {
          described = described || form_->box(field)->accessibleDescription() == description;
        }
      }
      QVERIFY2(described, qPrintable(label->objectName()));
    }
    QCOMPARE(units, 8);
  }

  void aSuccessfulPressAnnouncesTheResults() {
    const Listener listener(form_->announcement());
    form_->box(Field::RhoMagIn)->setText("0.5");
    form_->box(Field::RhoAngIn)->setText("30");
    form_->button(Group::Reflection)->click();
    const QString phrase = "R 97.66 ohms, X 65.11 ohms, G 7.09 millisiemens, B -4.73 millisiemens, return loss 6.02 dB, reflection 0.50 at 30.00 degrees, VSWR 3.00";
    QCOMPARE(listener.heard, QStringList{phrase});
    // The same results again are said again.
    form_->button(Group::Impedance)->click();
    QCOMPARE(listener.heard, QStringList({phrase, phrase}));
    QVERIFY(form_->announcement()->isVisible());
    QCOMPARE(form_->announcement()->size(), QSize(0, 0));
  }

  // A failure speaks through its warning alone.
  void aFailedPressAnnouncesNothing() {
    const Listener listener(form_->announcement());
    form_->button(Group::Impedance)->click();  // the fresh sheet is a short circuit
    QVERIFY(form_->failureBox() != nullptr && form_->failureBox()->isVisible());
    QVERIFY(listener.heard.isEmpty());
    QVERIFY(!form_->announcement()->isVisible());
  }

  // The character boxes that a magnifier or a review cursor follows lie where
  // the box draws its characters.
  void characterRectsFollowTheDrawnText() {
    QLineEdit* box = form_->box(Field::R_Out);
    box->setText(" -1234.56");
    box->repaint();  // the box places its text as it paints
    QAccessibleTextInterface* iface = Of(box)->textInterface();
    int previousRight = box->mapToGlobal(QPoint(0, 0)).x();
    for (int offset = 0; offset < iface->characterCount(); ++offset) {
      const QRect rect = iface->characterRect(offset);
      QVERIFY(rect.width() > 0);
      QVERIFY(rect.left() >= previousRight - 1);
      previousRight = rect.right();
      QCOMPARE(iface->offsetAtPoint(rect.center()), offset);
      // Qt's own layout puts the cursor before a character left of its
      // middle and after it right of it: the centre of the rect lies within
      // the drawn character.
      const QPoint centre = box->mapFromGlobal(rect.center());
      const int cursor = box->cursorPositionAt(centre);
      QVERIFY2(cursor == offset || cursor == offset + 1, qPrintable(QString("character %1").arg(offset)));
    }
    QCOMPARE(iface->characterRect(iface->characterCount()), QRect());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
