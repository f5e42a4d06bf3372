#include "barcode_input.h"

#include "app_state.h"
#include "barcode_index.h"
#include "clip_service.h"
#include "feedback.h"
#include "goods_list.h"
#include "goods_reference.h"
#include "kvutil.h"
#include "order_lines.h"
#include "order_log.h"

namespace {
const QString Prefix = QStringLiteral("Штрихкод ");
const QString Blocked = QStringLiteral("(!)");
const QString BlockedMessage =
    QStringLiteral("Покупатель заблокирован! Неоплата по сроку!\r\nОтгрузка заблокирована!");
} // namespace

BarcodeInput::BarcodeInput(AppState &state, Feedback &feedback, GoodsReference &goods, GoodsList &goodsList,
                           OrderLines &lines)
    : state_(state), feedback_(feedback), goods_(goods), goodsList_(goodsList), lines_(lines) {
    timer_.setInterval(PollInterval);
    connect(&timer_, &QTimer::timeout, this, &BarcodeInput::OnTimeTimerScanClipBoard);
}

void BarcodeInput::setUp(FClipService *service) {
    if (!state_.scannerClipboard || !service || service_)
        return;
    service_ = service;
    timer_.start();
}

void BarcodeInput::OnTimeTimerScanClipBoard() {
    // Stopped while it works, so a message box open meanwhile never lets a second poll in.
    timer_.stop();
    if (!service_) {
        timer_.start();
        return;
    }
    const QString text = kvTrim(service_->text());
    if (text.isEmpty()) {
        timer_.start();
        return;
    }
    // Emptied first: whatever a box or a choice below does, the same code is not read twice.
    service_->clear();
    if (IsDigit(text) && text.size() >= MinCodeSize && text.size() <= MaxCodeSize)
        FindBarCode(text);
    else
        feedback_.showAlertEr(Prefix + text.left(ShownTextSize) + QStringLiteral(" не в формате!"));
    timer_.start();
}

bool BarcodeInput::clientMayOrder() {
    if (state_.N_KLAll.isEmpty()) {
        feedback_.showAlertEr(QStringLiteral("выберите клиента"));
        return false;
    }
    if (state_.NameKl.contains(Blocked)) {
        feedback_.showAlertEr(BlockedMessage);
        return false;
    }
    return true;
}

bool BarcodeInput::FindBarCode(const QString &code) {
    AppState &s = state_;
    if (s.ListFileTov.isEmpty())
        return false;
    const QString notFound = Prefix + code + QStringLiteral(" не найден!");
    const BarcodeIndex::Hit hit = goods_.barcodes().find(code);
    // A hit on the first line has no goods line before it; a code the goods do not know names none.
    // The line may have been rewritten since the load (a lower stock): the code is looked up in it
    // as it stands.
    const QString hitLine = hit.line > 0 ? s.ar_sprTov.value(hit.line) : QString();
    const qsizetype at = hitLine.indexOf(BarcodeIndex::keyText(hit.key) + code + QLatin1Char(';'));
    if (at < 0) {
        feedback_.showAlertEr(notFound);
        return false;
    }
    const QString goodsCode = kvSplit(hitLine.left(at), QLatin1Char(';'), 4);
    const QString goodsLine = goodsCode.isEmpty() ? QString() : goods_.GetInfoTov(goodsCode);
    const int line = s.GlobiArTov;
    if (goodsLine.isEmpty() || line < 0 || line >= s.ar_rez.size() || line >= s.ar_tovart.size()) {
        feedback_.showAlertEr(notFound);
        return false;
    }
    if (!clientMayOrder())
        return false;
    const QString group = goodsList_.groupOfLine(line);
    if (!goods_.SecurIsGroup(group)) {
        feedback_.showAlertEr(Prefix + code + QStringLiteral(": товар недоступен покупателю"));
        return false;
    }
    // Priced for the client like any row of its group; the list keeps showing its own group.
    if (s.ar_tovart.at(line).isEmpty())
        goodsList_.priceGroupAside(group);
    const QString priced = s.ar_tovart.at(line);
    if (priced.isEmpty()) {
        qCWarning(lcOrder) << "barcode" << code << "found goods line" << line << "that could not be priced";
        feedback_.showAlertEr(notFound);
        return false;
    }
    // A quantity already typed for the item stays: a second scan only shows it again. A line ordered
    // at 0 counts the price its row shows.
    if (s.ar_rez.at(line).quantity.isEmpty()) {
        s.ar_rez[line].quantity = QStringLiteral("0");
        const QString price = kvSplit(priced, QLatin1Char(';'), 3);
        s.ar_rez[line].setPrice(IsDigit(price) ? price : QStringLiteral("0"));
    }
    goodsList_.AddListTovItem(priced, line);
    lines_.ListTovar_ColorOst();
    lines_.changed();
    emit goodsChosen();
    return true;
}
