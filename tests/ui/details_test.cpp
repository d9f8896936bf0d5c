// The details window through its real widgets: opened from the main window's
// context menu, following its presses, and pressing from its chart.

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <numbers>

#include "figures/figures.h"
#include "layout/colours.h"
#include "layout/words.h"
#include "tests/figures/figure_cases.h"
#include "tests/ui/widget_helpers.h"
#include "ui/accessibility.h"
#include "ui/app_setup.h"
#include "ui/chart_view.h"
#include "ui/details_link.h"
#include "ui/details_window.h"
#include "ui/form1.h"

using rzy::Field;
using rzy::Figure;
using rzy::Group;
using rzy::ui::ChartView;
using rzy::ui::DetailsWindow;
using rzy::ui::Form1;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

rzy::Rgb ToRgb(QColor c) { return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())}; }
double Contrast(QColor a, QColor b) { return rzy::Contrast(ToRgb(a), ToRgb(b)); }

// How far a pixel is from a colour, 0 to 1 per channel at most.
double Distance(QColor a, QColor b) {
  return std::max({std::abs(a.redF() - b.redF()), std::abs(a.greenF() - b.greenF()), std::abs(a.blueF() - b.blueF())});
}

double Euclidean(QColor a, QColor b) {
  return std::hypot(a.redF() - b.redF(), a.greenF() - b.greenF(), a.blueF() - b.blueF());
}

using rzy::testing::DarkPalette;
using rzy::testing::Type;

QPalette BreezeDark() { return DarkPalette({42, 46, 50}, {252, 252, 252}, {27, 30, 32}, {49, 54, 59}); }


}  // namespace

class DetailsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1> form_;

  rzy::ui::DetailsLink& Link() { return *form_->details(); }
  DetailsWindow& Details() { return *Link().details(); }
  QString FigureText(Figure figure) { return Details().figureBox(figure)->text(); }

  void Open() {
    Link().action()->setChecked(true);
    QVERIFY(QTest::qWaitForWindowExposed(&Details()));
  }

  // The details show a press once the main window has drawn it.
  static void Drawn() { QCoreApplication::sendPostedEvents(); }

  void Press(Group group) {
    QTest::mouseClick(form_->button(group), Qt::LeftButton);
    Drawn();
  }

  void PressReflection(const QString& magnitude, const QString& angle) {
    Type(form_->box(Field::RhoMagIn), magnitude);
    Type(form_->box(Field::RhoAngIn), angle);
    Press(Group::Reflection);
  }

  // The chart as drawn, in device pixels.
  QImage Chart() { return Details().chart()->grab().toImage(); }

 private slots:
  void initTestCase() { rzy::ui::SetUpApplication(*qApp); }

  void init() {
    form_ = std::make_unique<Form1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  // The shared table of loads: typed as Zo, R and X with the frequency in its
  // box, and pressed from impedance, each figure shows its text.
  void showsTheFiguresOfTheTable_data() {
    QTest::addColumn<int>("index");
    const auto& cases = FigureCases();
    for (std::size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name.c_str()) << int(i);
  }
  void showsTheFiguresOfTheTable() {
    QFETCH(int, index);
    const rzy::testing::FigureCase& row = FigureCases()[std::size_t(index)];
    Open();
    Type(Details().frequencyBox(), QString::fromStdString(row.frequency));
    Type(form_->box(Field::Zo), QString::fromStdString(row.zo));
    Type(form_->box(Field::R_In), QString::fromStdString(row.r));
    Type(form_->box(Field::X_In), QString::fromStdString(row.x));
    Press(Group::Impedance);
    QVERIFY(form_->failureBox() == nullptr || !form_->failureBox()->isVisible());
    QCOMPARE(row.figures.size(), rzy::kFigureCount);
    for (const auto& [name, text] : row.figures) {
      const std::optional<Figure> figure = rzy::FigureNamed(name);
      QVERIFY2(figure, name.c_str());
      QCOMPARE(FigureText(*figure), QString::fromStdString(text));
    }
    QVERIFY(Details().frequencyMessage()->text().isEmpty());
  }

  // Before the first press the figures are empty; after a failed one too, as
  // the results are; the next good press fills them again.
  void followsEveryPressAndEmptiesOnAFailure() {
    Open();
    for (const Figure figure : rzy::kAllFigures) QCOMPARE(FigureText(figure), QString());
    QCOMPARE(Details().chart()->accessibleName(), QString(rzy::kChartNameEmpty));
    PressReflection("0.5", "30");
    QCOMPARE(FigureText(Figure::Vswr), QString("3.00"));
    QCOMPARE(Details().chart()->accessibleName(),
             QString("Smith chart: reflection 0.50 at 30.00 degrees, VSWR 3.00"));
    Type(form_->box(Field::Zo), "0");
    Press(Group::Impedance);
    QTRY_VERIFY(form_->failureBox() != nullptr && form_->failureBox()->isVisible());
    for (const Figure figure : rzy::kAllFigures) QCOMPARE(FigureText(figure), QString());
    QCOMPARE(Details().chart()->accessibleName(), QString(rzy::kChartNameEmpty));
    form_->failureBox()->accept();
    Type(form_->box(Field::Zo), "50");
    PressReflection("0.2", "0");
    QCOMPARE(FigureText(Figure::Vswr), QString("1.50"));
  }

  // Closed, the details miss no press: they open on the last one.
  void openOnTheLastPress() {
    PressReflection("0.5", "30");
    Open();
    QCOMPARE(FigureText(Figure::ZNormalised), QString("1.953 + j1.302"));
  }

  // The box is read when it changes, without a press; a text that does not
  // read gets a message beside it and the figures that need a frequency ask
  // for one.
  void theFrequencyBoxIsReadAsItChanges() {
    Open();
    PressReflection("0.5", "30");
    QCOMPARE(FigureText(Figure::Series), QString("give a frequency"));
    Type(Details().frequencyBox(), "2400");
    QCOMPARE(FigureText(Figure::Series), QString("4.32 nH"));
    for (const QString bad : {"2.4 GHzz", "fast", "-5", "1,000"}) {
      Type(Details().frequencyBox(), bad);
      QVERIFY2(!Details().frequencyMessage()->text().isEmpty(), qPrintable(bad));
      QVERIFY(Details().frequencyBox()->accessibleDescription().startsWith(Details().frequencyMessage()->text()));
      QCOMPARE(FigureText(Figure::Series), QString("give a frequency"));
      QCOMPARE(FigureText(Figure::Parallel), QString("give a frequency"));
      QCOMPARE(FigureText(Figure::Vswr), QString("3.00"));
    }
    Type(Details().frequencyBox(), "2,4 g");
    QVERIFY(Details().frequencyMessage()->text().isEmpty());
    QCOMPARE(FigureText(Figure::Series), QString("4.32 nH"));
  }

  // The load's point and its constant-VSWR circle where Γ says, found in the
  // drawn pixels; the unit circle centred in the chart.
  void drawsThePointAndCircleWhereGammaSays_data() {
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<double>("angle");
    QTest::newRow("0.5 at 30") << 0.5 << 30.0;
    QTest::newRow("0.8 at -135") << 0.8 << -135.0;
    QTest::newRow("0.25 at 180") << 0.25 << 180.0;
    QTest::newRow("matched") << 0.0 << 0.0;
  }
  void drawsThePointAndCircleWhereGammaSays() {
    QFETCH(double, magnitude);
    QFETCH(double, angle);
    Open();
    PressReflection(QString::number(magnitude), QString::number(angle));
    const ChartView& chart = *Details().chart();
    const QImage image = Chart();
    const double ratio = image.devicePixelRatio();
    QCOMPARE(image.size(), chart.size() * ratio);
    const ChartView::Colours colours = chart.ColoursNow();
    // A pixel of the load's colour: nearer to it than to any other colour the
    // chart draws with.
    const auto isLoad = [&](QPointF logical) {
      const QColor pixel = image.pixelColor((logical * ratio).toPoint());
      const double load = Euclidean(pixel, colours.load);
      return load < Euclidean(pixel, colours.background) && load < Euclidean(pixel, colours.grid) &&
             load < Euclidean(pixel, colours.text);
    };
    // The unit circle: its left end is the first ink on the axis's row.
    const QPointF centre = chart.Centre();
    QVERIFY(QLineF(centre, QRectF(chart.rect()).center()).length() <= 1);
    const int row = int(centre.y() * ratio);
    int left = 0;
    while (left < image.width() && Distance(image.pixelColor(left, row), colours.background) < 0.1) ++left;
    const double unit = centre.x() - left / ratio;
    // Within the line's half width and its anti-aliased edge.
    QVERIFY2(std::abs(unit - chart.UnitRadius()) <= 1.5, qPrintable(QString::number(unit)));
    QVERIFY(unit > 0.3 * std::min(chart.width(), chart.height()));

    // The point: a solid dot.
    const QPointF point = centre + unit * magnitude * QPointF(std::cos(angle * kDegree), -std::sin(angle * kDegree));
    for (const QPointF offset : {QPointF(0, 0), QPointF(2, 0), QPointF(-2, 0), QPointF(0, 2), QPointF(0, -2)}) {
      QVERIFY2(isLoad(point + offset), qPrintable(QString("no dot at %1, %2").arg(point.x()).arg(point.y())));
    }
    if (magnitude == 0) return;
    // The circle: ink at |Γ| in every direction, none 6 pixels inside or out.
    for (int degrees = 0; degrees < 360; degrees += 20) {
      const QPointF direction(std::cos(degrees * kDegree), -std::sin(degrees * kDegree));
      const QPointF on = centre + unit * magnitude * direction;
      if (QLineF(on, point).length() < 20) continue;  // the dot
      bool found = false;
      for (double d = -1.5; d <= 1.5; d += 0.5) found = found || isLoad(on + d * direction);
      QVERIFY2(found, qPrintable(QString("no circle at %1 degrees").arg(degrees)));
      QVERIFY2(!isLoad(on + 6 * direction) && !isLoad(on - 6 * direction),
               qPrintable(QString("ink beside the circle at %1 degrees").arg(degrees)));
    }
  }

  // An active load has no place on the chart: nothing of its colour is drawn.
  void drawsNoPointForAnActiveLoad() {
    Open();
    Type(form_->box(Field::R_In), "-20");
    Type(form_->box(Field::X_In), "10");
    Press(Group::Impedance);
    QCOMPARE(FigureText(Figure::Vswr), QString("active load"));
    const QImage image = Chart();
    const QColor load = Details().chart()->ColoursNow().load;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) inked += Distance(image.pixelColor(x, y), load) < 0.2;
    }
    QCOMPARE(inked, 0);
  }

  // A click puts its Γ in the Reflection boxes and presses as the button
  // does: the results are those of the same texts pressed by hand.
  void aClickOnTheChartSetsTheBoxesAndPresses() {
    Open();
    ChartView& chart = *Details().chart();
    const QPoint at = chart.PixelOf({0.5 * std::cos(30 * kDegree), 0.5 * std::sin(30 * kDegree)}).toPoint();
    QTest::mouseClick(&chart, Qt::LeftButton, {}, at);
    Drawn();
    const QString magnitude = form_->box(Field::RhoMagIn)->text();
    const QString angle = form_->box(Field::RhoAngIn)->text();
    QVERIFY2(std::abs(magnitude.toDouble() - 0.5) <= 0.01 && std::abs(angle.toDouble() - 30) <= 1.5,
             qPrintable(magnitude + " at " + angle));
    Form1 byHand;
    byHand.box(Field::RhoMagIn)->setText(magnitude);
    byHand.box(Field::RhoAngIn)->setText(angle);
    byHand.button(Group::Reflection)->click();
    for (const Field field : rzy::kAllFields) QCOMPARE(form_->box(field)->text(), byHand.box(field)->text());
    QVERIFY(form_->announcement()->isVisible());
    QVERIFY(chart.accessibleName().startsWith("Smith chart: reflection" + byHand.box(Field::RhoMagOut)->text()));

    // Outside the unit circle a click presses nothing.
    const QString before = form_->box(Field::R_Out)->text();
    form_->announcement()->Hush();
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.PixelOf({0.8, 0.8}).toPoint());
    Drawn();
    QCOMPARE(form_->box(Field::RhoMagIn)->text(), QString(" ") + magnitude.trimmed());
    QCOMPARE(form_->box(Field::R_Out)->text(), before);
    QVERIFY(!form_->announcement()->isVisible());
  }

  // Tab reaches the chart after the figures; the arrow keys move its point
  // from the load, 0.01 of Γ a step, never beyond the unit circle; Enter
  // presses.
  void theKeyboardMovesThePointAndEnterPresses() {
    Open();
    PressReflection("0.5", "30");
    Details().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Details()));
    Details().frequencyBox()->setFocus();
    for (std::size_t i = 0; i < rzy::kFigureCount; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("parallel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ChartView* chart = Details().chart();
    QCOMPARE(QApplication::focusWidget(), chart);
    const rzy::chart::Point start = chart->KeyboardPoint();
    QVERIFY(std::abs(start.x - 0.5 * std::cos(30 * kDegree)) < 0.005);
    QVERIFY(std::abs(start.y - 0.5 * std::sin(30 * kDegree)) < 0.005);
    for (int i = 0; i < 10; ++i) QTest::keyClick(chart, Qt::Key_Right);
    for (int i = 0; i < 5; ++i) QTest::keyClick(chart, Qt::Key_Up);
    QTest::keyClick(chart, Qt::Key_Down);
    const double x = start.x + 0.10;
    const double y = start.y + 0.04;
    QVERIFY(std::abs(chart->KeyboardPoint().x - x) < 1e-9 && std::abs(chart->KeyboardPoint().y - y) < 1e-9);
    QVERIFY(chart->accessibleDescription().contains(QString::asprintf("reflection %.2f at", std::hypot(x, y))));
    QTest::keyClick(chart, Qt::Key_Return);
    Drawn();
    QCOMPARE(form_->box(Field::RhoMagIn)->text(), QString::asprintf(" %.2f", std::hypot(x, y)));
    QCOMPARE(form_->box(Field::RhoAngIn)->text(), QString::asprintf(" %.2f", std::atan2(y, x) / kDegree));
    QVERIFY(form_->announcement()->isVisible());
    QCOMPARE(QApplication::focusWidget(), chart);
    // Far to the left the point stays on the circle's edge.
    for (int i = 0; i < 300; ++i) QTest::keyClick(chart, Qt::Key_Left);
    QTest::keyClick(chart, Qt::Key_Enter);
    Drawn();
    QVERIFY(form_->box(Field::RhoMagIn)->text().toDouble() <= 1.0);
    QVERIFY2(form_->box(Field::RhoMagIn)->text().toDouble() >= 0.98, qPrintable(form_->box(Field::RhoMagIn)->text() + " at " + form_->box(Field::RhoAngIn)->text()));
  }

  // Right click on the window, on a label or in a box, and Shift+F10 on a
  // button or in a box open the menu; its one item opens the details, its
  // checkmark follows them, and closing the window clears it.
  void theContextMenuOpensAndClosesTheDetails_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("editing");  // a box's own items come first
    QTest::newRow("right click on the window") << QString() << false << false;
    QTest::newRow("right click on a label") << QString("TITLE") << false << false;
    QTest::newRow("right click in a box") << QString("R_Out") << false << true;
    QTest::newRow("Shift+F10 in a box") << QString("Zo") << true << true;
    QTest::newRow("Shift+F10 on a button") << QString("Impedance") << true << false;
  }
  void theContextMenuOpensAndClosesTheDetails() {
    QFETCH(QString, where);
    QFETCH(bool, keyboard);
    QFETCH(bool, editing);
    QWidget* target = where.isEmpty() ? form_.get() : form_->findChild<QWidget*>(where);
    QVERIFY(target != nullptr);
    const auto openMenu = [&] {
      if (keyboard) {
        // The keys go to the main window once it is active again.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
      } else {
        // Between the controls, or on the one named.
        const QPoint at = where.isEmpty() ? QPoint(700, 60) : target->rect().center();
        if (where.isEmpty()) QVERIFY(form_->childAt(at) == nullptr);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target->childAt(at) ? target->childAt(at) : target, &event);
      }
      QTRY_VERIFY(Link().menu() != nullptr && Link().menu()->isVisible());
      QMenu* menu = Link().menu();
      QCOMPARE(menu->actions().last(), Link().action());
      QCOMPARE(menu->actions().size() > 2, editing);
      if (!keyboard) QTest::keyClick(menu, Qt::Key_Up);  // the last item
      QCOMPARE(menu->activeAction(), Link().action());
      QTest::keyClick(menu, Qt::Key_Return);
      QTRY_VERIFY(Link().menu() == nullptr);
    };
    QVERIFY(!Link().action()->isChecked());
    openMenu();
    QVERIFY(Link().details() != nullptr);
    QTRY_VERIFY(Details().isVisible());
    QVERIFY(Link().action()->isChecked());
    openMenu();
    QTRY_VERIFY(!Details().isVisible());
    QVERIFY(!Link().action()->isChecked());
    // Closed by its own title bar's button.
    Link().action()->setChecked(true);
    QTRY_VERIFY(Details().isVisible());
    Details().close();
    QVERIFY(!Link().action()->isChecked());
  }

  // The menu adds nothing to the main window: no control, and the keyboard's
  // order unchanged.
  void theMainWindowKeepsItsControls() {
    Open();
    QCOMPARE(form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 47);
    QVERIFY(Details().parentWidget() == nullptr);
    QVERIFY(!Details().testAttribute(Qt::WA_QuitOnClose));
  }

  // Screen readers find each figure by its caption with its text as value,
  // and the chart by a name that states the load.
  void screenReadersFindTheFiguresAndTheChart() {
    Open();
    PressReflection("0.5", "30");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Details());
    QCOMPARE(window->text(QAccessible::Name), rzy::ui::DetailsCaption());
    QCOMPARE(window->role(), QAccessible::Window);
    for (const Figure figure : rzy::kAllFigures) {
      QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Details().figureBox(figure));
      QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8(rzy::WordsFor(figure).caption));
      QCOMPARE(box->text(QAccessible::Value), FigureText(figure));
      QVERIFY(box->state().readOnly);
      QVERIFY(!box->text(QAccessible::Description).isEmpty());
    }
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Details().chart());
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), QString("Smith chart: reflection 0.50 at 30.00 degrees, VSWR 3.00"));
    QVERIFY(chart->state().focusable);
  }

  // The window after 0.5 at 30 with a frequency (and another load before),
  // against the reviewed
  // pictures in docs/: as the main window's are compared, a pixel counts when
  // it is more than 10 % away, and at most 20 may. Keeps what it drew in the
  // build folder.
  void matchesTheReviewedPicture_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("picture");
    QTest::newRow("light") << QApplication::palette() << QString("screenshot-details.png");
    QTest::newRow("dark") << BreezeDark() << QString("screenshot-details-dark.png");
  }
  void matchesTheReviewedPicture() {
    QFETCH(QPalette, palette);
    QFETCH(QString, picture);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    Open();
    Type(Details().frequencyBox(), "2400");
    // A load before, which must leave no trace: the chart redraws only where
    // the loads lie.
    PressReflection("0.8", "-135");
    QCoreApplication::processEvents();
    PressReflection("0.5", "30");
    // No blinking cursor in the picture: the main window has the keyboard.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCoreApplication::processEvents();
    // What the window shows, from its backing store, as a screenshot takes it.
    const QImage drawn =
        Details().screen()->grabWindow(Details().winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QApplication::setPalette(before);
    drawn.save(QString(RZY_PICTURES_OUT) + "/" + picture);
    const QImage reviewed = QImage(QString(RZY_DOCS) + "/" + picture).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), reviewed.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        differing += Euclidean(drawn.pixelColor(x, y), reviewed.pixelColor(x, y)) / std::sqrt(3.0) > 0.1;
      }
    }
    QVERIFY2(differing <= 20, qPrintable(QString("%1 pixels differ from docs/%2").arg(differing).arg(picture)));
  }

  // On light and dark palettes: the chart's graphics at 3 : 1 or more against
  // its background, measured on the drawn dot and grid; its texts and the
  // frequency message at 4.5 : 1.
  void readsOnEveryPalette_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light (the desktop's)") << QApplication::palette();
    QTest::newRow("light (the style's own)") << QApplication::style()->standardPalette();
    QTest::newRow("Breeze Dark") << BreezeDark();
    QTest::newRow("Adwaita dark") << DarkPalette({53, 53, 53}, {238, 238, 236}, {45, 45, 45}, {53, 53, 53});
    QTest::newRow("qt6ct darker") << DarkPalette({34, 32, 32}, {255, 255, 255}, {61, 61, 61}, {66, 66, 69});
  }
  void readsOnEveryPalette() {
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    Open();
    PressReflection("0.5", "30");
    Type(Details().frequencyBox(), "fast");
    const ChartView& chart = *Details().chart();
    const ChartView::Colours colours = chart.ColoursNow();
    QCOMPARE(colours.background, palette.color(QPalette::Base));
    const QImage image = Chart();
    const double ratio = image.devicePixelRatio();
    const QColor background = image.pixelColor(2, 2);
    QCOMPARE(background, colours.background);
    const QColor dot = image.pixelColor((chart.PixelOf({0.433, 0.25}) * ratio).toPoint());
    QVERIFY2(Contrast(dot, background) >= 3, qPrintable(dot.name()));
    // The grid's strongest ink along the axis, between two circles.
    const QPointF left = chart.PixelOf({-0.9, 0}) * ratio;
    QColor grid = background;
    for (int dy = -2; dy <= 2; ++dy) {
      const QColor pixel = image.pixelColor(left.toPoint() + QPoint(0, dy));
      if (Contrast(pixel, background) > Contrast(grid, background)) grid = pixel;
    }
    QVERIFY2(Contrast(grid, background) >= 3, qPrintable(grid.name()));
    QVERIFY(Contrast(colours.grid, background) >= 3);
    QVERIFY(Contrast(colours.keyboard, background) >= 3);
    QVERIFY(Contrast(colours.text, background) >= 4.5);
    const QLabel* message = Details().frequencyMessage();
    const QColor ink = message->palette().color(QPalette::WindowText);
    QVERIFY2(Contrast(ink, Details().palette().color(QPalette::Window)) >= 4.5, qPrintable(ink.name()));
    QApplication::setPalette(before);
  }

 private:
  static const std::vector<rzy::testing::FigureCase>& FigureCases() {
    static const std::vector<rzy::testing::FigureCase> cases = rzy::testing::ReadFigureCases(RZY_FIGURE_CASES);
    return cases;
  }
};

QTEST_MAIN(DetailsTest)
#include "details_test.moc"
