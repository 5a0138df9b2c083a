#include "providers/service_address_provider.h"

QString ServiceAddressNotifier::build() {
  if (!ServiceAddress::isKnown()) {
    follow();
  }
  return ServiceAddress::resolved();
}

// Started from build() with nothing awaiting it: it keeps its notifier alive itself.
QCoro::Task<> ServiceAddressNotifier::follow() {
  const auto self = retainSelf();
  co_await ServiceAddress::known();
  setState(ServiceAddress::resolved());
}

QCoro::Task<QString> ServiceAddressNotifier::known() {
  QString address = co_await ServiceAddress::known();
  // Whoever asked reads the clients right after this: they must already stand on the address.
  setState(address);
  co_return address;
}

const NotifierProvider<ServiceAddressNotifier> serviceAddressProvider;
