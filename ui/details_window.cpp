#include "ui/details_window.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHideEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "figures/frequency.h"
#include "layout/words.h"
#include "ui/box.h"
#include "ui/chart_view.h"
#include "ui/fonts.h"
#include "ui/form1.h"

namespace rzy::ui {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A caption, the label of its box for screen readers too.
QLabel* Caption(const char* text, QLineEdit* box, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setFont(FontFor(kLabelFont));
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(box);
  label->setAccessibleName(box->accessibleName());
  return label;
}

constexpr FontStyle kChartFont = {kSansSerif, 9, false, false};

// A window to screen readers, which then say its title as it takes the focus.
QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
  if (auto* window = qobject_cast<DetailsWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

}  // namespace

QString DetailsCaption() { return QString("Details - ") + kCaption; }

DetailsWindow::DetailsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  static const bool installed = [] {
    QAccessible::installFactory(&WindowInterface);
    return true;
  }();
  (void)installed;
  setObjectName("details");
  setWindowTitle(DetailsCaption());
  // Closing the main window ends the program, whether or not this one is open.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* figures = new QGridLayout;
  figures->setHorizontalSpacing(8);
  figures->setVerticalSpacing(4);

  const Words frequencyWords = FrequencyWords();
  frequency_ = new Box(QString(), this);
  frequency_->setObjectName("frequency");
  frequency_->setFont(FontFor(kBoxFont));
  frequency_->setAlignment(Qt::AlignCenter);
  frequency_->setAccessibleName(frequencyWords.name);
  frequency_->setAccessibleDescription(frequencyWords.description);
  frequency_->setPlaceholderText("MHz");
  figures->addWidget(Caption(frequencyWords.name, frequency_, this), 0, 0);
  figures->addWidget(frequency_, 0, 1);
  message_ = new QLabel(this);
  message_->setObjectName("frequencyMessage");
  message_->setFont(FontFor(kBoxFont));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  // Its room is kept, two lines below the box within the figures' width, so
  // that nothing moves when a message comes or goes.
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  message_->setFixedHeight(2 * QFontMetrics(message_->font()).lineSpacing());
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  figures->addWidget(message_, 1, 0, 1, 2);

  int row = 2;
  for (const Figure figure : kAllFigures) {
    const FigureWords words = WordsFor(figure);
    auto* box = new Box(QString(), this);
    box->setObjectName(Text(FigureName(figure)));
    box->setFont(FontFor(kBoxFont));
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(true);
    box->setAccessibleName(QString::fromUtf8(words.caption));
    box->setAccessibleDescription(QString::fromUtf8(words.description));
    figures_[static_cast<std::size_t>(figure)] = box;
    figures->addWidget(Caption(words.caption, box, this), row, 0);
    figures->addWidget(box, row, 1);
    ++row;
  }
  figures->setColumnMinimumWidth(1, 180);
  figures->setRowStretch(row, 1);

  chart_ = new ChartView(this);
  chart_->setFont(FontFor(kChartFont));
  chart_->setAccessibleName(QString::fromUtf8(kChartNameEmpty));

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(figures);
  layout->addWidget(chart_, 1);
  resize(760, 426);

  connect(frequency_, &QLineEdit::textChanged, this, &DetailsWindow::Refresh);
  Refresh();
}

void DetailsWindow::ShowLoad(const std::optional<Sheet>& load) {
  load_ = load;
  chart_->setAccessibleName(QString::fromStdString(load ? ChartName(*load) : std::string(kChartNameEmpty)));
  Refresh();
  std::optional<Figures> figures;
  if (load) figures = FiguresOf(*load);
  chart_->ShowLoad(figures);
}

// The figures at the frequency the box holds now.
void DetailsWindow::Refresh() {
  const FrequencyReading reading = ReadFrequency(frequency_->text().toStdString());
  const bool refused = reading.state == FrequencyReading::State::Refused;
  message_->setText(refused ? QString::fromStdString(reading.message) : QString());
  const Words words = FrequencyWords();
  frequency_->setAccessibleDescription(refused ? QString::fromStdString(reading.message) + ". " + words.description
                                               : QString::fromUtf8(words.description));
  std::optional<double> hertz;
  if (reading.state == FrequencyReading::State::Read) hertz = reading.hertz;
  std::optional<Figures> figures;
  if (load_) figures = FiguresOf(*load_, hertz);
  const FigureTexts texts = figures ? TextsOf(*figures) : FigureTexts{};
  for (const Figure figure : kAllFigures) {
    const QString text = QString::fromStdString(TextOf(texts, figure));
    if (figureBox(figure)->text() != text) figureBox(figure)->setText(text);
  }
}

void DetailsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) emit shown(true);
}

void DetailsWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A minimised window is still open.
  if (!event->spontaneous()) emit shown(false);
}

}  // namespace rzy::ui
