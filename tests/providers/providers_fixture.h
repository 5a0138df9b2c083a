#pragma once

#include "core/state/state.h"
#include "support/fake_service.h"

#include <QString>

#include <memory>

// A container over the fake service whose authenticated client can be replaced, as a sign-in
// or a token refresh replaces it: client n sends the token "tok-n".
class ProvidersFixture {
public:
  ProvidersFixture();
  ~ProvidersFixture();

  void select(const QString &clubId);
  void replaceClient();
  // The token of the client in use.
  QString currentToken() const;

  FakeService fake;
  std::unique_ptr<ProviderContainer> container;
};
