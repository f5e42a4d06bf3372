#pragma once
// A line of a settings screen's descriptor file ("confignastrmain.ini", "confignastr.ini"): one
// control per line, "kind;name;binding;default", the binding "section\key\caption" or plain text.
// The files are installation data the agent's device may hold in any shape: nothing here trusts them.
#include <QString>
#include <optional>

struct NastrLine {
    QString NameType;    // the control's kind
    QString NameComp;    // its name, unique within a screen
    QString TextParComp; // the binding
    QString ParCompDef;  // a check box's default
};

// Fields cut at ";", nothing trimmed, a missing field empty, fields after the fourth ignored.
NastrLine parseNastrLine(const QString &line);

enum class NastrKind { Label, Edit, CheckBox, RadioButton };
// The kind named exactly so (case counts); none for any other text.
std::optional<NastrKind> nastrKind(const QString &NameType);

struct NastrBinding {
    QString SectNastr; // empty: the control only shows defaults and is never written
    QString ParNastr;
    QString TextComp; // the caption
};

// connectionSection: the section every key of the connection screen goes to, whatever the line
// names; none on the main screen.
NastrBinding bindNastr(const QString &TextParComp, const std::optional<QString> &connectionSection);
