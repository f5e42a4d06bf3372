#pragma once
// Russian words the generated references are built from.
#include <QString>
#include <QStringList>
#include <vector>

struct GoodsCategory {
    QString groupName;
    QString unit; // шт, кг, л or уп
    QStringList products;
    QStringList variants;
    QStringList packs;
    int minPrice; // roubles per unit
    int maxPrice;
};

const std::vector<GoodsCategory> &goodsCategories();
// Added to a category name when more groups are asked for than there are categories.
const QStringList &groupQualifiers();
const QStringList &brandStarts();
const QStringList &brandEnds();
const QStringList &countries();

const QStringList &surnames(); // male form; the female form adds "а"
const QStringList &initialLetters();
const QStringList &shopKinds();
const QStringList &shopNames();
const QStringList &legalForms();
const QStringList &cities();
const QStringList &streets();
