/*
 * Builds the home tab as one scrolling column, top to bottom: the connection row, the synchronise
 * button with its stamp inside, the status labels and progress bar, two display check boxes and
 * the settings button. Each widget gets an objectName from ControlNames or WidgetNames, and the
 * tab keeps no pointers to them; besides the combo's binding to state.ComboUrLic, its outputs are
 * the five signals raised from its buttons and check boxes.
 */
#include "main_tab.h"

#include "app_state.h"
#include "combo_binding.h"
#include "connection_box.h"
#include "control_names.h"
#include "proportions.h"
#include "scrolling_page.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

MainTab::MainTab(AppState &state, QWidget *parent) : QWidget(parent) {
    setObjectName(ControlNames::TabMain);
    auto *layout = scrollingPageLayout(this);

    auto *connectionRow = new QHBoxLayout;
    auto *combo = new ConnectionBox(this);
    combo->setObjectName(ControlNames::ComboUrLic);
    combo->setMinimumHeight(56);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bindComboBox(combo, state.ComboUrLic);
    // After a personal login the agent's name stands where the box was.
    auto *agent = new QLabel(this);
    agent->setObjectName(ControlNames::LabelUrLicName);
    agent->setMinimumHeight(56);
    takeGivenWidth(agent);
    // The label starts hidden, so until it is shown the combo box and the add button share the
    // row.
    agent->hide();
    auto *add = new QPushButton(QStringLiteral("+"), this);
    add->setObjectName(ControlNames::ButtAddUrLic);
    add->setMinimumSize(64, 56);
    connectionRow->addWidget(combo);
    // Stretch 1 here and 0 on the combo: when the agent's label is shown it takes the spare width,
    // while it is hidden the Expanding combo box takes it.
    connectionRow->addWidget(agent, 1);
    connectionRow->addWidget(add);
    layout->addLayout(connectionRow);

    auto *sync = new QPushButton(QStringLiteral("Обновить"), this);
    sync->setObjectName(ControlNames::ButtonSinchr);
    sync->setMinimumHeight(96);
    // The button gets a layout of its own so the stamp label sits inside it, pushed to the bottom
    // edge by the stretch; the 96-pixel height leaves the caption room above it.
    auto *syncLayout = new QVBoxLayout(sync);
    syncLayout->setContentsMargins(4, 4, 4, 4);
    syncLayout->addStretch();
    auto *syncStamp = new QLabel(sync);
    syncStamp->setObjectName(ControlNames::LabelSinchr);
    syncStamp->setAlignment(Qt::AlignCenter);
    // Clicks on the stamp pass through to the button beneath, so a tap anywhere on its face still
    // synchronises.
    syncStamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    syncLayout->addWidget(syncStamp);
    layout->addWidget(sync);

    auto *info = new QLabel(this);
    info->setObjectName(ControlNames::LabelInfoSinhr);
    info->setWordWrap(true);
    takeGivenWidth(info);
    layout->addWidget(info);

    auto *progress = new QProgressBar(this);
    progress->setObjectName(ControlNames::Progress);
    progress->setTextVisible(false);
    layout->addWidget(progress);

    auto *status = new QLabel(this);
    status->setObjectName(ControlNames::LabelGlavnInfo);
    status->setWordWrap(true);
    takeGivenWidth(status);
    layout->addWidget(status);

    // The window's size has a label of its own: the exchange's status stays readable.
    auto *razmer = new QLabel(this);
    razmer->setObjectName(ControlNames::LabelRazmer);
    takeGivenWidth(razmer);
    layout->addWidget(razmer);

    auto *checks = new QHBoxLayout;
    auto *zagol = new QCheckBox(QStringLiteral("Вкладки"), this);
    zagol->setObjectName(ControlNames::CheckZagolVisible);
    auto *klava = new QCheckBox(QStringLiteral("Кл-ра"), this);
    klava->setObjectName(ControlNames::CheckKlavaVisible);
    checks->addWidget(zagol);
    checks->addWidget(klava);
    layout->addLayout(checks);

    // A square detail button: the settings are for the office's people, not in the agent's way.
    auto *settings = new QToolButton(this);
    settings->setObjectName(WidgetNames::ButtonNastrEnable);
    settings->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    settings->setIconSize(QSize(32, 32));
    settings->setFixedSize(48, 48);
    settings->setAccessibleName(QStringLiteral("Настройка"));
    settings->setToolTip(QStringLiteral("Настройка"));
    layout->addWidget(settings);
    // The final stretch keeps everything at the top when the page is taller than its content.
    layout->addStretch();

    // The tab handles no click itself: each press or toggle leaves as a signal of its own.
    connect(add, &QPushButton::clicked, this, &MainTab::addConnectionClicked);
    connect(sync, &QPushButton::clicked, this, &MainTab::synchroniseClicked);
    connect(settings, &QToolButton::clicked, this, &MainTab::settingsClicked);
    connect(zagol, &QCheckBox::toggled, this, &MainTab::zagolToggled);
    connect(klava, &QCheckBox::toggled, this, &MainTab::klavaToggled);
}
