/*
 * Keeps, for each control name, only the properties the logic has set, and emits changed(name)
 * only when a stored value actually differs. Every setter and reader first checks the name against
 * ControlNames, and each unknown name is logged once as a wiring fault. Readers fall back to
 * defaults for unset properties: empty text, an invalid colour, enabled, visible and unchecked.
 */
#include "view_state.h"

#include "control_names.h"
#include "state_log.h"
#include "wiring_fault.h"

// A mistyped name would compile and show nothing anywhere.
void ViewState::check(const QString &name) const {
    // unknownReported_ is mutable so that const readers can record a name; after its first report,
    // the same unknown name stays silent.
    if (ControlNames::isKnown(name) || unknownReported_.contains(name))
        return;
    unknownReported_.insert(name);
    reportWiringFault(lcState, QStringLiteral("no control is named \"%1\"").arg(name));
}

template <typename T>
void ViewState::assign(const QString &name, std::optional<T> Control::*field, const T &value) {
    check(name);
    // operator[] creates an empty Control for a new name, so even an unknown name gets an entry
    // that names() then lists.
    std::optional<T> &slot = controls_[name].*field;
    // Setting the same value twice emits nothing, but the first set of a never-touched property
    // always emits, even when it equals the reader's default.
    if (slot && *slot == value)
        return;
    slot = value;
    emit changed(name);
}

void ViewState::setText(const QString &name, const QString &text) {
    assign(name, &Control::text, text);
}
void ViewState::setTextColor(const QString &name, const QColor &color) {
    assign(name, &Control::textColor, color);
}
void ViewState::setBackground(const QString &name, const QColor &color) {
    assign(name, &Control::background, color);
}
void ViewState::setEnabled(const QString &name, bool enabled) {
    assign(name, &Control::enabled, enabled);
}
void ViewState::setVisible(const QString &name, bool visible) {
    assign(name, &Control::visible, visible);
}
void ViewState::setChecked(const QString &name, bool checked) {
    assign(name, &Control::checked, checked);
}

void ViewState::setProgress(const QString &name, int value, int maximum) {
    check(name);
    Control &c = controls_[name];
    // Value and maximum are compared as a pair: setProgress(name, 3, 10) after (3, 10) emits
    // nothing, while after (3, 12) it emits once.
    if (c.value == value && c.maximum == maximum)
        return;
    c.value = value;
    c.maximum = maximum;
    emit changed(name);
}

ViewState::Control ViewState::control(const QString &name) const {
    check(name);
    // value() gives an all-unset Control for a name never set, without inserting it.
    return controls_.value(name);
}
QString ViewState::text(const QString &name) const {
    return control(name).text.value_or(QString());
}
QColor ViewState::textColor(const QString &name) const {
    return control(name).textColor.value_or(QColor());
}
bool ViewState::isEnabled(const QString &name) const {
    return control(name).enabled.value_or(true);
}
bool ViewState::isVisible(const QString &name) const {
    return control(name).visible.value_or(true);
}
bool ViewState::isChecked(const QString &name) const {
    return control(name).checked.value_or(false);
}
