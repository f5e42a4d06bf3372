#include "combo_binding.h"

#include "choice_box.h"

#include <QComboBox>
#include <QListView>
#include <QScroller>
#include <QSignalBlocker>

void bindComboBox(QComboBox *combo, ChoiceBox &box) {
    combo->setModel(box.model());
    // A finger-friendly drop-down list that scrolls kinetically.
    auto *list = new QListView(combo);
    list->setUniformItemSizes(true);
    combo->setView(list);
    QScroller::grabGesture(list->viewport(), QScroller::LeftMouseButtonGesture);
    combo->setCurrentIndex(box.currentIndex());
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), &box,
                     [&box](int index) { box.setCurrentIndex(index); });
    QObject::connect(&box, &ChoiceBox::currentIndexChanged, combo, [combo](int index) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    });
    // Rows coming or going move the widget's own index (it selects the first row that arrives);
    // the box's choice is the only one that counts.
    auto follow = [combo, &box] {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(box.currentIndex());
    };
    QObject::connect(box.model(), &QAbstractItemModel::modelReset, combo, follow);
    QObject::connect(box.model(), &QAbstractItemModel::rowsInserted, combo, follow);
    QObject::connect(box.model(), &QAbstractItemModel::rowsRemoved, combo, follow);
}
