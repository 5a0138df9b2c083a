/*
 * Pairs the selected club's id with the conversations repository, both read at the moment of the
 * call; a missing id ends it early.
 */
#include "screens/settings/club_conversations.h"

#include "core/state/widget_ref.h"
#include "providers/selected_club_provider.h"
#include "providers/whatsapp_providers.h"

std::optional<ClubConversations> clubConversations(WidgetRef &ref) {
  const std::optional<QString> clubId = ref.read(selectedClubIdProvider);
  if (!clubId) {
    return std::nullopt;
  }
  return ClubConversations{*clubId, ref.read(whatsappConversationsRepositoryProvider)};
}
