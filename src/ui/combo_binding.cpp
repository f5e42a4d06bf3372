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
    // Clearing the model resets the widget's index; keep it on the box's choice.
    QObject::connect(box.model(), &QAbstractItemModel::modelReset, combo, [combo, &box] {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(box.currentIndex());
    });
}
