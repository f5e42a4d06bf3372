#pragma once
// The key rules every way of typing a quantity shares: the keypad strip, the quantity window and a
// physical keyboard on the goods list. The quantity being typed lives in the current row
// (zaiav_st, copied to zaiav); the row is marked as edited and saved into the order lines later.
#include <QString>

struct AppState;
class GoodsListModel;
class OrderLines;

// Which keypad a key came from: the strip (and the physical keyboard, which goes through the
// strip's handlers) or the quantity window.
enum class KeypadSource { Strip, Window };

// Virtual key codes the goods list translates.
constexpr int VK_BACK = 8;
constexpr int VK_DELETE = 46;

class KeypadInput {
public:
    KeypadInput(AppState &state, GoodsListModel &list, OrderLines &lines);

    // The typing rules on a bare value: false (value unchanged) when the key is refused.
    // A second comma, a digit beyond maxDecimals and a leading comma are refused.
    [[nodiscard]] static bool typeChar(QString &value, const QString &ch, int maxDecimals);
    // Stepping a whole quantity by "+" or "-"; false when the step does not apply.
    [[nodiscard]] static bool stepQuantity(QString &zaiav, const QString &key);

    // Typing keys "0".."9" and ",".
    void bCalc_Click(const QString &hint, KeypadSource source);
    // "X": clears the value.
    void bxDelete(KeypadSource source);
    // "<": removes the last character.
    void buttonBackSpace_Click();
    // "+" and "-".
    void menuPlus_Click(const QString &hint);
    // A key pressed on the goods list: Delete and Backspace by virtual key, others by character.
    void ListTovKeyDown(int key, const QString &text);

private:
    bool onPaymentTab() const;
    bool hasCurrentRow() const;
    QString amountText() const;
    void setAmountText(const QString &text);

    AppState &state_;
    GoodsListModel &list_;
    OrderLines &lines_;
};
