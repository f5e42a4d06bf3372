/*
 * Builds the reports tab over a Reports object: the report box bound to its list, two day fields
 * with the build button, a legend row and the page panel. The first day field mirrors its date
 * into Reports, and the button runs the build there. Reports then drives the rest through signals:
 * legendChanged rebuilds the legend row, and viewCleared closes the page. kvFileHTMLBrowsView
 * makes the page view on first use and shows either slices Reports already holds for that path or
 * the file itself.
 */
#include "report_tab.h"

#include "clock.h"
#include "combo_binding.h"
#include "control_names.h"
#include "page_view.h"
#include "proportions.h"
#include "reports.h"
#include "screen_colors.h"
#include "widget_names.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace {
// While no report is chosen the box asks for a tap in dark grey on grey.
class ReportBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent *event) override {
        // An index of -1 means no report is chosen; any other index draws the box as usual.
        if (currentIndex() >= 0) {
            QComboBox::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.fillRect(rect(), ScreenColors::Grey);
        p.setPen(ScreenColors::DarkGrey);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("выберите отчет (нажать)"));
    }
};

QDateEdit *dayField(const QString &name, QWidget *parent) {
    // Each day field starts at the clock's current date, shown as day.month.year in the Russian
    // locale, with a calendar popup for picking.
    auto *field = new QDateEdit(clockNow().date(), parent);
    field->setObjectName(name);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    field->setMinimumHeight(48);
    return field;
}
} // namespace

ReportTab::ReportTab(Reports &reports, QWidget *parent) : QWidget(parent), reports_(reports) {
    setObjectName(ControlNames::TabRep);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *box = new ReportBox(this);
    box->setObjectName(WidgetNames::ComboReports);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bindComboBox(box, reports_.ComboReports);
    layout->addWidget(box);

    auto *row = new QHBoxLayout;
    auto *dat1 = dayField(ControlNames::Dat1, this);
    auto *dat2 = dayField(ControlNames::Dat2, this);
    // Dat1 gets the field's starting date here and each later change through the connection below.
    reports_.Dat1 = dat1->date();
    connect(dat1, &QDateEdit::dateChanged, this, [this](const QDate &day) { reports_.Dat1 = day; });
    auto *build = new QPushButton(QStringLiteral("Сформировать отчет"), this);
    build->setObjectName(ControlNames::ButtonFormirRep);
    // The caption stays whole; the day fields take what is left.
    build->setMinimumWidth(build->sizeHint().width());
    build->setMinimumHeight(TouchFloor);
    connect(build, &QPushButton::clicked, this, [this] { reports_.ButtonFormirRepClick(); });
    row->addWidget(dat1, 1);
    row->addWidget(dat2, 1);
    row->addWidget(build);
    layout->addLayout(row);

    // One line under the controls: a swatch and a word or two for each colour of the rows.
    Rectangle1 = new QWidget(this);
    Rectangle1->setObjectName(ControlNames::Rectangle1);
    auto *legend = new QHBoxLayout(Rectangle1);
    legend->setContentsMargins(0, 0, 0, 0);
    // An ignored horizontal policy keeps a long legend from widening the tab; the height stays
    // fixed.
    Rectangle1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Rectangle1->setVisible(false);
    layout->addWidget(Rectangle1);
    connect(&reports_, &Reports::legendChanged, this, &ReportTab::showLegend);

    PanelRep = new QWidget(this);
    PanelRep->setObjectName(WidgetNames::PanelRep);
    auto *panel = new QVBoxLayout(PanelRep);
    panel->setContentsMargins(0, 0, 0, 0);
    PanelRep->setVisible(false);
    layout->addWidget(PanelRep, 1);
    // While the panel is hidden this spacer takes the height left, so the controls stay at the
    // top; while it is shown, the panel's factor of 1 takes the space.
    layout->addStretch(0);
    connect(&reports_, &Reports::viewCleared, this, &ReportTab::closePage);
}

void ReportTab::kvFileHTMLBrowsView(const QString &path) {
    // With no file at that path, nothing changes: a page already shown stays.
    if (!QFileInfo::exists(path))
        return;
    if (!WebBrowserProg) {
        // The view is made once, inside PanelRep's layout, and reused until closePage deletes it.
        WebBrowserProg = new PageView(PanelRep);
        PanelRep->layout()->addWidget(WebBrowserProg);
    }
    PanelRep->setVisible(true);
    WebBrowserProg->setVisible(true);
    // The page just built comes already cut; any other file is read here.
    if (std::optional<PageSlices> built = reports_.takeBuiltPage(path))
        WebBrowserProg->showSlices(std::move(*built));
    else
        WebBrowserProg->showFile(path);
}

void ReportTab::closePage() {
    // Deleting a null pointer does nothing, so closePage can run when no page was ever shown; the
    // panel is still hidden and Reports still told.
    delete WebBrowserProg;
    WebBrowserProg = nullptr;
    PanelRep->setVisible(false);
    reports_.pageClosed();
}

void ReportTab::showLegend() {
    QLayout *row = Rectangle1->layout();
    // takeAt(0) empties the row front to back. Each swatch or caption widget is deleted with its
    // item, and the stretch added by the last rebuild goes too, since its widget() is null.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The swatch side is the font's line height, so each square is as tall as its caption: a
    // 16-pixel line gives 16-by-16 swatches.
    const int side = fontMetrics().height();
    for (const LegendSwatch &s : reports_.legend()) {
        auto *swatch = new QLabel(Rectangle1);
        swatch->setFixedSize(side, side);
        // The colour text goes straight into the style sheet, so it must be a colour that style
        // sheets accept.
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(s.colour));
        auto *caption = new QLabel(s.caption, Rectangle1);
        caption->setTextFormat(Qt::PlainText);
        row->addWidget(swatch);
        row->addWidget(caption);
    }
    // The trailing stretch packs the pairs to the left; the layout was made as a QHBoxLayout in
    // the constructor, so the cast holds.
    static_cast<QHBoxLayout *>(row)->addStretch(1);
}
