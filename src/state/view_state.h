#pragma once
// What the named controls of the screen show, held by the logic. The widget layer mirrors every
// change onto the widget with the same objectName; tests read it without any widget. Controls are
// named by ControlNames: a name not among them is a wiring fault, reported at its first use.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class ViewState : public QObject {
    Q_OBJECT
public:
    struct Control {
        std::optional<QString> text;
        std::optional<QColor> textColor;
        std::optional<QColor> background;
        std::optional<bool> enabled;
        std::optional<bool> visible;
        std::optional<bool> checked;
        std::optional<int> value;
        std::optional<int> maximum;
    };

    void setText(const QString &name, const QString &text);
    void setTextColor(const QString &name, const QColor &color);
    void setBackground(const QString &name, const QColor &color);
    void setEnabled(const QString &name, bool enabled);
    void setVisible(const QString &name, bool visible);
    void setChecked(const QString &name, bool checked);
    void setProgress(const QString &name, int value, int maximum);

    QString text(const QString &name) const;
    QColor textColor(const QString &name) const;
    bool isEnabled(const QString &name) const; // a control never touched is enabled
    bool isVisible(const QString &name) const; // and visible
    bool isChecked(const QString &name) const;
    Control control(const QString &name) const;
    QList<QString> names() const { return controls_.keys(); }

signals:
    void changed(const QString &name);

private:
    template <typename T> void assign(const QString &name, std::optional<T> Control::*field, const T &value);
    void check(const QString &name) const;
    QHash<QString, Control> controls_;
    mutable QSet<QString> unknownReported_;
};
