// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/keys/TShiftState.h"

#include <QTreeWidget>

class QAccessibleInterface;

#include <functional>

// The tree of the main window. Its key-down event comes before the tree's
// own handling of the key; its double-click event after the tree's own
// handling of the click, wherever the click landed, also below the last item.
class TTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    using KeyDownEvent = std::function<void(QObject *Sender, quint16 &Key, TShiftState Shift)>;
    using NotifyEvent = std::function<void(QObject *Sender)>;

    explicit TTreeView(QWidget *parent = nullptr);

    // The selected item's highlight is hidden while the tree has no focus,
    // also while its window is disabled under a modal window.
    void SetHideSelection(bool hide);

    // Screen readers hear an item's level (levelText, "%1" the level from 1)
    // when the focus comes into the tree and when it moves to an item on
    // another level than the item before, not on every item: the level is the
    // item's accessible description only then. Before Qt 6.8, Qt gives tree
    // items neither a relation to their parents nor a level on the Linux
    // accessibility bus, from which screen readers would say a level change
    // themselves; from 6.8 the items report their level and this does nothing.
    void SayLevelChanges(const QString &levelText);

    // The items on the visible rows, top to bottom (column 0).
    QList<QModelIndex> VisibleRows() const;

    KeyDownEvent OnKeyDown;
    NotifyEvent OnDblClick;

    // Called after a tree has told screen readers that an item was expanded
    // or collapsed: set at start-up where the platform's accessibility
    // bridge does not pass that change on by itself.
    static inline std::function<void(QAccessibleInterface *item, bool expanded)> ExpansionReported;

protected:
    // Announces the current item (not just the tree) to screen readers.
    void announceCurrentItem();
    void announceExpanded(QTreeWidgetItem *item, bool expanded);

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
    void describeLevel(QTreeWidgetItem *item, bool say);

    QString m_levelText;

    // Set when the focus leaves the tree: a key whose handler opened a
    // window has done its work once the window is closed again.
    bool m_focusLeft = false;

    void applySelectionColours();

    bool m_hideSelection = false;
    bool m_applyingColours = false;
};
