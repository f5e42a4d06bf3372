#pragma once
// Scroll mode of the order tab: while the agent scrolls a long goods list, the panels around it
// step aside so the list fills the screen, and come back once the scrolling stops. Three timers
// drive it; their ticks are public so the steps can be run one by one.
#include <QObject>
#include <QTimer>

struct AppState;

// What scroll mode asks of the goods list on screen.
class ScrollModeList {
public:
    virtual ~ScrollModeList() = default;
    virtual int rowCount() const = 0;
    virtual int chosenRow() const = 0; // -1 when none
    virtual void clearChosenRow() = 0;
    virtual void scrollToRow(int row) = 0;
    virtual void scrollBy(int pixels) = 0;
    virtual bool isScrolled() const = 0;       // not at its very top
    virtual bool isAtBottom() const = 0;       // its last row's bottom shows
    virtual int panelsAboveHeight() const = 0; // the banner and the top panel, as they are drawn
    // A row chosen by the program (the search): shown chosen and redrawn.
    virtual void chooseRow(int row) = 0;
};

class ScrollMode : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMs = 200;
    static constexpr int AfterScrollMs = 10;
    static constexpr int StartTicks = 13; // about 2.8 s of scrolling enters scroll mode
    static constexpr int StopTicks = 6;   // about 1.2 s without scrolling leaves it

    ScrollMode(AppState &state, ScrollModeList &list, QObject *parent = nullptr);

    // The agent (or the program) moved the list.
    void ListTov2ScrollViewChange();
    // The order tab came up or went: the scroll timer runs only while it shows.
    void setOrderTabShown(bool shown);
    bool isOn() const;

    void TimerScrollTimer();
    void TimerStartScrollTimer();
    void TimerAfterScrollTimer();
    void ButtonUpScrollClick();
    void ButtonDownScrollClick();

    QTimer TimerScroll;
    QTimer TimerStartScroll;
    QTimer TimerAfterScroll;
    int scrollTag = 0;
    int startTag = 0;
    int afterTag = 0;

signals:
    // The panels left or came back: the keypad strip follows them.
    void panelsHidden();
    void panelsRestored();

private:
    void HidePanelsForScroll();
    void showPanels(bool onOrderTab);

    AppState &state_;
    ScrollModeList &list_;
    bool leftAtBottom_ = false;
    int rowBeforeScroll_ = -1; // the chosen row when the panels went for a scroll
};
