#pragma once
// Pictures of the payment tab at work on the demo data, for --screenshots.
#include <QString>

class Tmain;

// The tab with one open document of a client checked (its amount in the field), then with two
// (the field covered by the binding), saved as payment_one.png and payment_two.png in folder.
void takePaymentScreenshots(Tmain &window, const QString &folder);
