#pragma once
// What the clients generator needs to know about the goods it refers to.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

struct CatalogueItem {
    QString code;
    qint64 basePrice; // kopecks, the "Реализация" price
};

struct Catalogue {
    QStringList groups;
    std::vector<CatalogueItem> goods;
    QStringList brands;      // values of the "Бренд" price group, in order of first use
    QStringList priceGroups; // values of the "Ценовая группа" price group
};
