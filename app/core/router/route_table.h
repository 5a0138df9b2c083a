#pragma once

#include "core/router/route.h"

#include <QStringList>

#include <optional>
#include <vector>

// The route table flattened in declaration order, each route with its full pattern, its
// parent and its shell branch.
class RouteTable {
public:
  struct Entry {
    QStringList segments;
    QString fullPath;
    const Route *route = nullptr;
    int parent = -1;
    int branch = -1; // the shell branch it belongs to, or -1
  };

  struct Match {
    std::vector<int> chain; // entries from the outermost ancestor to the matched route
    QStringList segments;   // the location's own path segments
    QHash<QString, QString> parameters;
    int leaf() const { return chain.back(); }
  };

  explicit RouteTable(std::vector<RouteEntry> entries);
  RouteTable(RouteTable &&) = default;

  // The first route, in declaration order, whose full pattern matches the whole path.
  std::optional<Match> match(const QString &path) const;
  // The longest proper prefix of `path` that matches a route ("/settings" for
  // "/settings/nowhere"), as its own path; nothing when no prefix matches.
  std::optional<QString> nearestAncestor(const QString &path) const;
  const Entry &entry(int index) const { return entries_.at(index); }
  int entryCount() const { return int(entries_.size()); }
  const ShellRoute *shell() const { return shell_; }
  int branchCount() const;
  QString branchInitialLocation(int branch) const;
  // The state that the page at `level` of the match's chain is built with; the matched route
  // gets the whole location and its query, its ancestors their own path.
  RouteState stateFor(const Match &match, std::size_t level, const QString &location) const;

private:
  void add(const Route &route, const QStringList &parentSegments, int parent, int branch);

  std::vector<RouteEntry> table_;
  std::vector<Entry> entries_;
  const ShellRoute *shell_ = nullptr;
};
