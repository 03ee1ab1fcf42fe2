// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class TJvMemo;

// What screen readers are told about the program's text areas beyond what
// Qt tells them, attached to every memo from outside:
// - once the focus has settled in a memo, where its caret is;
// - each caret move, to the platform's hook where the platform's bridge does
//   not pass a read-only text's caret moves on by itself.
class MemoAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit MemoAnnouncer(QObject *parent = nullptr);

    // Called whenever a memo's caret moves: set at start-up where needed.
    static inline std::function<void(TJvMemo *memo)> CaretMoved;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void caretMoved();
};
