#include "combo_binding.h"

#include "choice_box.h"
#include "display_text.h"

#include <QComboBox>
#include <QIdentityProxyModel>
#include <QListView>
#include <QScroller>
#include <QSignalBlocker>

namespace {
// The box keeps whole texts, which the logic looks up; the widget shows a cut of each.
class ShownTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override {
        QVariant value = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || value.typeId() != QMetaType::QString)
            return value;
        return displayText(value.toString());
    }
};

constexpr int ShownCharacters = 10;
} // namespace

void bindComboBox(QComboBox *combo, ChoiceBox &box) {
    auto *shown = new ShownTexts(combo);
    shown->setSourceModel(box.model());
    combo->setModel(shown);
    // The layout gives the box its width; sizing it to its longest entry would let one long line
    // from the office widen the window.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(ShownCharacters);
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
