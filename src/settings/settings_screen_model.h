#pragma once
// The two settings screens' controls, built at run time from the descriptor files: one control per
// line, each bound to a key of "kavrio.ini". This is what the screens hold; the widget layer draws a
// widget per control (named by its line) and hands the agent's edits back.
#include "settings_descriptor.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <vector>

class NastrScreens : public QObject {
    Q_OBJECT
public:
    struct Control {
        NastrKind kind = NastrKind::Label;
        QString name;
        QString caption;
        bool password = false; // a field that masks what is typed
        QString text;          // a field's text
        bool checked = false;  // a check box ticked, a radio button selected
    };

    // A descriptor longer than this builds its first controls only: a screen stays usable.
    static constexpr int MaxControls = 500;

    // The controls of the screen in box, in the order they were created.
    const std::vector<Control> &controls(const QString &box) const;
    const Control *find(const QString &box, const QString &name) const;

    // The agent's edits, from the widgets. Selecting a radio button clears every other one of both
    // screens: they form one group.
    void setText(const QString &box, const QString &name, const QString &text);
    void setChecked(const QString &box, const QString &name, bool checked);

    // Builds the screen in box from the descriptor lines on its first call, refreshes the values of
    // its controls on later ones. The box named VertScrollBoxNastr is the connection screen: its keys
    // go to the section of connectionName whatever the lines name.
    void LoadNastrInterface(const QStringList &LNastr, const QString &box, const QString &TextNastrIni,
                            const QString &connectionName);
    // Writes the values of the screen's controls into *TextNastrIni. A field holding "[" or a line
    // break would end its section in the file and hide the keys after it: then nothing is written
    // and *why names the field.
    [[nodiscard]] bool SaveNastrFact(const QStringList &LNastr, const QString &box, QString *TextNastrIni,
                                     const QString &connectionName, QString *why) const;

signals:
    void controlAdded(const QString &box, int index);
    void controlChanged(const QString &box, int index);

private:
    Control *findControl(const QString &box, const QString &name);
    void select(const QString &box, int index, bool checked);

    QHash<QString, std::vector<Control>> screens_;
};
