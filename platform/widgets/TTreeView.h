// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/keys/TShiftState.h"

#include <QTreeWidget>

#include <functional>

// The tree of the main window. Its key-down event comes before the tree's
// own handling of the key; its double-click event after the tree's own
// handling of the click, wherever the click landed, also below the last item.
class TTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    // A handler that sets Key to 0 consumes the key: the tree's own handling
    // of it does not follow.
    using KeyDownEvent = std::function<void(QObject *Sender, quint16 &Key, TShiftState Shift)>;
    using NotifyEvent = std::function<void(QObject *Sender)>;

    explicit TTreeView(QWidget *parent = nullptr);

    // The selected item's highlight is hidden while the tree has no focus,
    // also while its window is disabled under a modal window.
    void SetHideSelection(bool hide);

    // How an item's level is said to screen readers that need it said
    // ("poziom %1", "%1" the level from 1); the accessibility layer decides
    // when.
    void SayLevelChanges(const QString &levelText) { m_levelText = levelText; }
    QString LevelText() const { return m_levelText; }

    // The items on the visible rows, top to bottom (column 0).
    QList<QModelIndex> VisibleRows() const;
    // The index's row among them; -1 for one not shown (under a collapsed
    // chapter) or invalid.
    int RowOf(const QModelIndex &index) const;
    // 1 for a top-level item, 2 for its children; 0 for an invalid index.
    static int LevelOf(const QModelIndex &index);
    QModelIndex IndexOf(QTreeWidgetItem *item) const { return indexFromItem(item); }

    KeyDownEvent OnKeyDown;
    NotifyEvent OnDblClick;

signals:
    // The current item is about to change, before the tree reports the new
    // one to screen readers.
    void CurrentChanging(const QModelIndex &current, const QModelIndex &previous);

protected:
    // One item is always selected: Ctrl+Space and Ctrl+click select, they
    // never leave the tree with no selected item.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QString m_levelText;

    // Set when the focus leaves the tree: a key whose handler opened a
    // window has done its work once the window is closed again.
    bool m_focusLeft = false;

    void applySelectionColours();

    bool m_hideSelection = false;
    bool m_applyingColours = false;
};
