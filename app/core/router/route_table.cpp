/*
 * Flattens the nested routes into one list and finds in it the chain of routes behind a path.
 * match() scans the list in order and climbs the parent indexes to build the chain; stateFor()
 * then turns one level of that chain into what its page sees. The list points into table_, which
 * must therefore stay unchanged after construction.
 */
#include "core/router/route_table.h"

#include <QUrl>

#include <stdexcept>

namespace {

// Empty parts are dropped, so "/" has no segments and doubled or trailing slashes make no
// difference.
QStringList splitPath(const QString &path) {
  return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool isParameter(const QString &segment) {
  return segment.startsWith(QLatin1Char(':'));
}

QString joinPath(const QStringList &segments) {
  return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

} // namespace

RouteTable::RouteTable(std::vector<RouteEntry> entries) : table_(std::move(entries)) {
  for (const RouteEntry &entry : table_) {
    if (const auto *route = std::get_if<Route>(&entry)) {
      add(*route, {}, -1, -1);
      continue;
    }
    const auto &shell = std::get<ShellRoute>(entry);
    if (shell_) {
      throw std::logic_error("the route table has more than one shell");
    }
    shell_ = &shell;
    for (std::size_t branch = 0; branch < shell.branches.size(); ++branch) {
      for (const Route &route : shell.branches[branch].routes) {
        add(route, {}, -1, int(branch));
      }
    }
  }
}

// A route goes in before its children, so a parent's index is lower than theirs and declaration
// order is kept for match().
void RouteTable::add(const Route &route, const QStringList &parentSegments, int parent,
                     int branch) {
  Entry entry;
  entry.segments = parentSegments + splitPath(route.path);
  entry.fullPath = joinPath(entry.segments);
  entry.route = &route;
  entry.parent = parent;
  entry.branch = branch;
  entries_.push_back(entry);
  const int index = int(entries_.size()) - 1;
  const QStringList segments = entry.segments;
  for (const Route &child : route.routes) {
    add(child, segments, index, branch);
  }
}

std::optional<RouteTable::Match> RouteTable::match(const QString &path) const {
  const QStringList segments = splitPath(path);
  for (int index = 0; index < int(entries_.size()); ++index) {
    const Entry &candidate = entries_[index];
    if (candidate.segments.size() != segments.size()) {
      continue;
    }
    Match found;
    bool matches = true;
    for (qsizetype i = 0; i < segments.size() && matches; ++i) {
      const QString &pattern = candidate.segments[i];
      if (isParameter(pattern)) {
        // The path was split before this decoding, so an encoded slash stays inside its value:
        // "a%2Fb" is one segment and gives "a/b".
        found.parameters.insert(pattern.mid(1), QUrl::fromPercentEncoding(segments[i].toUtf8()));
      } else {
        matches = pattern == segments[i];
      }
    }
    if (!matches) {
      continue;
    }
    // Climbs from the match to the top, putting each parent in front, until a parent of -1 ends
    // the walk.
    for (int at = index; at >= 0; at = entries_[at].parent) {
      found.chain.insert(found.chain.begin(), at);
    }
    found.segments = segments;
    return found;
  }
  return std::nullopt;
}

// At least one segment always remains, so "/" is never the answer: "/settings" alone gives
// nothing.
std::optional<QString> RouteTable::nearestAncestor(const QString &path) const {
  QStringList segments = splitPath(path);
  while (segments.size() > 1) {
    segments.removeLast();
    const QString prefix = joinPath(segments);
    if (match(prefix)) {
      return prefix;
    }
  }
  return std::nullopt;
}

int RouteTable::branchCount() const {
  return shell_ ? int(shell_->branches.size()) : 0;
}

// Needs a table with a shell; a branch out of range throws from at().
QString RouteTable::branchInitialLocation(int branch) const {
  const ShellBranch &entry = shell_->branches.at(branch);
  if (!entry.initialLocation.isEmpty()) {
    return entry.initialLocation;
  }
  return entry.routes.empty() ? QStringLiteral("/") : entry.routes.front().path;
}

// For "/players/42?tab=a" with ":userId" under "/players", level 0 gets "/players" and no query,
// and level 1 gets the whole location. An ancestor's pattern is a prefix of the leaf's, so its
// segment count tells how much of the path is its own.
RouteState RouteTable::stateFor(const Match &match, std::size_t level,
                                const QString &location) const {
  const Entry &target = entries_.at(match.chain.at(level));
  const bool isLeaf = level + 1 == match.chain.size();
  RouteState state = isLeaf ? RouteState::parse(location) : RouteState();
  const QStringList own = match.segments.mid(0, target.segments.size());
  state.matchedLocation = joinPath(own);
  if (!isLeaf) {
    state.location = state.matchedLocation;
  }
  state.fullPath = target.fullPath;
  for (qsizetype i = 0; i < target.segments.size(); ++i) {
    if (isParameter(target.segments[i])) {
      state.pathParameters.insert(target.segments[i].mid(1),
                                  QUrl::fromPercentEncoding(own[i].toUtf8()));
    }
  }
  return state;
}
