#pragma once
// The reports tab ("Отчеты"): the report box with its hint, the day, the build button, and the
// panel PanelRep where the page shows. The page view is made on the first page and goes at every
// tab change.
#include <QWidget>

class PageView;
class Reports;

class ReportTab : public QWidget {
    Q_OBJECT
public:
    ReportTab(Reports &reports, QWidget *parent = nullptr);

    // Shows the page file in PanelRep (nothing when there is no such file).
    void kvFileHTMLBrowsView(const QString &path);
    // Destroys the page view and hides the panel.
    void closePage();
    PageView *page() const { return WebBrowserProg; }

private:
    // The legend's swatches follow the report's.
    void showLegend();

    Reports &reports_;
    QWidget *Rectangle1 = nullptr;
    QWidget *PanelRep = nullptr;
    PageView *WebBrowserProg = nullptr;
};
