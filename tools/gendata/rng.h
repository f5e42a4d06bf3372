#pragma once
// A tiny generator of our own (splitmix64), so the same seed gives the same files whatever the
// standard library or Qt version.
#include <QStringList>
#include <QtGlobal>

class Rng {
public:
    explicit Rng(quint64 seed) : state_(seed) {}

    quint64 next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform enough for picking words and amounts; n must be positive.
    quint64 below(quint64 n) { return next() % n; }
    qint64 between(qint64 low, qint64 high) { return low + static_cast<qint64>(below(high - low + 1)); }
    bool percent(int chance) { return below(100) < static_cast<quint64>(chance); }
    const QString &pick(const QStringList &list) { return list.at(static_cast<int>(below(list.size()))); }

private:
    quint64 state_;
};

// An independent stream per file, so adding clients does not change the goods.
inline quint64 streamSeed(quint64 seed, quint64 stream) {
    Rng mixer(seed ^ (stream * 0xD1B54A32D192ED03ULL));
    return mixer.next();
}
