#pragma once
// The order screen without widgets, fed a clients file and a goods file given as bytes, loaded
// the way the program loads them: the clients first (the first becomes current), then the goods
// (the first group shows, priced for that client).
#include "fuzz_support.h"
#include "order_screen.h"
#include "silent_feedback.h"

#include <QByteArrayView>

struct ReferenceRig : OrderScreen<SilentFeedback> {
    static QString clientsPath() { return scratchFolder() + QStringLiteral("/spr_kl.txt"); }
    static QString goodsPath() { return scratchFolder() + QStringLiteral("/spr_tov.txt"); }

    void load(const QByteArray &clients, const QByteArray &goods) {
        putFile(clientsPath(), clients);
        putFile(goodsPath(), goods);
        refs.clients.KlientZagruzk(clientsPath());
        // A goods file the loader refuses is one of the outcomes tried: the rig goes on either way.
        static_cast<void>(refs.goods.TovarZagruzk(goodsPath()));
        state.parallelZagruz = false;
    }

    // Shows every group in turn (the first few hundred), pricing its goods for the current client.
    void showGroups() {
        const int groups = qMin(state.ComboGrTov.count(), 300);
        for (int g = 0; g < groups; ++g)
            state.ComboGrTov.setCurrentIndex(g);
    }

    // The tables never hold more rows than the files have lines.
    void checkRows(const QByteArray &clients, const QByteArray &goods) const {
        const qsizetype goodsLines = lineCount(goods);
        check(state.ar_sprTov.size() <= goodsLines && state.ar_rez.size() <= goodsLines &&
                  state.ar_tovart.size() <= goodsLines && state.ar_tovartIndex.size() <= goodsLines,
              "the goods tables hold no more rows than the file has lines");
        check(order.model.count() <= goodsLines, "the goods list shows no more rows than the file has lines");
        const qsizetype clientLines = lineCount(clients);
        check(state.ar_sprKl.size() <= clientLines && state.ComboKlients.count() <= clientLines,
              "the clients table holds no more rows than the file has lines");
        for (const int row : state.ar_sprKlIndex)
            check(row >= 0 && row < state.ar_sprKl.size(), "the client index points into the table");
    }

    // Lines as a text file has them: up to a NUL, after a UTF-8 mark, cut at CR, LF or CR LF.
    static qsizetype lineCount(QByteArrayView bytes) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes = bytes.first(nul);
        qsizetype lines = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
                ++lines;
        }
        const bool lastOpen = !bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r';
        return lines + (lastOpen ? 1 : 0);
    }
};
