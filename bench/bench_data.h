#pragma once
// The large reference set the benchmarks read, the baseline every loader is measured against, and
// a minimal Feedback for the modules.
#include "feedback.h"

#include <QString>
#include <QStringList>

// $KAVRIO_BENCH_DATA (or $KAVRIO_BENCH_DATA_HUGE for huge code and client numbers) when set, else
// a folder that gendata fills once per process: 100,000 goods in 500 groups and 20,000 clients.
QString benchDataFolder(bool hugeNumbers);
// Points the program's documents folder ($KAVRIO_DOCUMENTS) at docs and writes its settings there:
// one connection, "Бенч", on dataFolder, with extra lines for the main section and the connection's.
bool writeBenchSettings(const QString &docs, const QString &dataFolder, const QStringList &mainExtra = {},
                        const QStringList &connectionExtra = {});
// The least any loader must do: read the file whole, decode windows-1251, split at the breaks.
QStringList baselineLines(const QString &path);
// Runs a program (curl, python3) to its end: true when it exited with 0 within a minute.
bool runToSuccess(const QString &program, const QStringList &args);
// Peak and current resident memory of this process in bytes (VmHWM, VmRSS).
qint64 peakResidentBytes();
qint64 residentBytes();

class QuietFeedback : public Feedback {
public:
    QStringList alerts;
    void showAlertOk(const QString &pmessage, const QString &title) override { alerts << title + pmessage; }
    void showAlertEr(const QString &pmessage) override { alerts << pmessage; }
    void askQuestion(const QString &, QuestionKind, int defaultResult,
                     std::function<void(int)> onAnswer) override {
        onAnswer(defaultResult);
    }
    void askText(const QString &, const QString &, const QString &,
                 std::function<void(bool, const QString &)> onAnswer) override {
        onAnswer(false, QString());
    }
    void breathe() override;
};
