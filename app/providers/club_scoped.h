#pragma once

#include "core/state/state.h"
#include "providers/selected_club_provider.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Club-wide data a screen watches, bound to the selected club. The header declares the
// provider and its own .cpp defines it, so that its fetch is compiled once:
//
//   const FutureProvider<std::optional<ClubPolicyOut>> clubPolicyProvider =
//       clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getPolicy);
//   const FutureProviderFamily<QList<TournamentMatchOut>, QString> tournamentMatchesProvider =
//       clubScopedFamily<QString>(tournamentsRepositoryProvider,
//                                 &TournamentsRepository::listMatches);
//   const FutureProviderFamily<std::optional<RevenueOut>, DateRange> revenueProvider =
//       clubScopedFamily<DateRange>(
//           clubsRepositoryProvider,
//           [](const ClubsRepository &r, const QString &clubId, const DateRange &range) {
//             return r.getRevenue(clubId, range.from, range.to);
//           });
//
// Only the selected club is watched: with none the value is there at once (nothing for a
// record, an empty list for a list) and no request is sent; another club fetches again. The
// repository is read, not watched, so a new client (sign-in, token refresh) refetches nothing.
// A failure of the call is the provider's error. Kept for the process unless given
// Retention::autoDispose, for the data that is released once no screen watches it.

namespace club_scoped_detail {

template <class Task> struct TaskValue;
template <class T> struct TaskValue<QCoro::Task<T>> { using Type = T; };

// What a club-scoped provider holds: a list as it is (empty without a club), a record as an
// optional (none without a club).
template <class Answer> struct Scoped { using Value = std::optional<Answer>; };
template <class Item> struct Scoped<QList<Item>> { using Value = QList<Item>; };
// An answer that may be none already says "nothing" by itself.
template <class Answer> struct Scoped<std::optional<Answer>> {
  using Value = std::optional<Answer>;
};

template <class Value, class Repository, class Call>
QCoro::Task<Value> fetch(Ref &ref, const Provider<std::shared_ptr<Repository>> *repository,
                         Call call) {
  const std::optional<QString> clubId = ref.watch(selectedClubIdProvider);
  if (!clubId) {
    co_return Value{};
  }
  const std::shared_ptr<Repository> current = ref.read(*repository);
  co_return co_await call(*current, *clubId);
}

} // namespace club_scoped_detail

// `operation` is a repository operation taking the club id, or any callable (repository, club id).
// `repository` is a provider at namespace scope: it must outlive every container.
template <class Repository, class Operation>
auto clubScopedProvider(const Provider<std::shared_ptr<Repository>> &repository,
                        Operation operation, Retention retention = Retention::keep) {
  using Task = std::invoke_result_t<Operation, const Repository &, const QString &>;
  using Answer = typename club_scoped_detail::TaskValue<Task>::Type;
  using Value = typename club_scoped_detail::Scoped<Answer>::Value;
  // The repository provider is a global of another file, which may be constructed after this
  // provider is: only its address is kept, and the provider is read when the fetch runs.
  const Provider<std::shared_ptr<Repository>> *source = &repository;
  return FutureProvider<Value>(
      [source, operation](Ref &ref) {
        return club_scoped_detail::fetch<Value>(
            ref, source, [operation](const Repository &r, const QString &clubId) {
              return std::invoke(operation, r, clubId);
            });
      },
      retention);
}

// One state per key; `operation` takes the club id first and the key second.
template <class Key, class Repository, class Operation>
auto clubScopedFamily(const Provider<std::shared_ptr<Repository>> &repository, Operation operation,
                      Retention retention = Retention::keep) {
  using Task = std::invoke_result_t<Operation, const Repository &, const QString &, const Key &>;
  using Answer = typename club_scoped_detail::TaskValue<Task>::Type;
  using Value = typename club_scoped_detail::Scoped<Answer>::Value;
  // Only the address of the repository provider, as in clubScopedProvider.
  const Provider<std::shared_ptr<Repository>> *source = &repository;
  return FutureProviderFamily<Value, Key>(
      [source, operation](Ref &ref, const Key &key) {
        return club_scoped_detail::fetch<Value>(
            ref, source, [operation, key](const Repository &r, const QString &clubId) {
              return std::invoke(operation, r, clubId, key);
            });
      },
      retention);
}
