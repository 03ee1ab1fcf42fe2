// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QAccessibleInterface;
class QModelIndex;
class QTreeWidgetItem;
class TTreeView;

// What screen readers are told about the program's trees beyond what Qt
// tells them, attached to every tree from outside:
// - when the focus comes into a tree, its current item is announced, not
//   only the tree;
// - an expansion or a collapse is reported as the item's state change;
// - where screen readers get no level from Qt (DescribesLevel), the level is
//   the item's description when it differs from the item before, so that it
//   is heard where it changes and not on every item.
class TreeAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit TreeAnnouncer(QObject *parent = nullptr);

    // Called after a tree has reported that an item was expanded or
    // collapsed: set at start-up where the platform's bridge does not pass
    // that change on by itself.
    static inline std::function<void(QAccessibleInterface *item, bool expanded)> ExpansionReported;

    // Whether the level is described (see above). By default only before Qt
    // 6.8, whose tree items have neither a relation to their parents nor a
    // level on the Linux accessibility bus; from 6.8 the items report their
    // level (TTreeItemAccessible). Set at start-up by a platform whose screen
    // readers do not take the level Qt gives.
    static constexpr bool DescribesLevelByDefault = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);
    static inline bool DescribesLevel = DescribesLevelByDefault;

    // The tree's accessible child that stands for the item (the cell on its
    // visible row); its index among the tree's children in `childIndex`.
    static QAccessibleInterface *AccessibleItem(TTreeView *tree, const QModelIndex &index, int *childIndex = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void currentChanging(const QModelIndex &current, const QModelIndex &previous);
    void itemExpanded(QTreeWidgetItem *item);
    void itemCollapsed(QTreeWidgetItem *item);

private:
    void attach(TTreeView *tree);
    static void describeLevel(TTreeView *tree, const QModelIndex &index, bool say);
    static void announceCurrentItem(TTreeView *tree);
    static void announceExpanded(TTreeView *tree, QTreeWidgetItem *item, bool expanded);
};
