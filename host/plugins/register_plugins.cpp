/*
 * Fills the platform registry with the desktop implementations, where a template argument names
 * the interface that an object is registered as. The main window goes to the entries built around
 * it, the pickers and the save dialog among them. The gate goes to the secure store alone, so no
 * other entry is given anything to wait for.
 */
#include "plugins/register_plugins.h"

#include "core/platform/host_window.h"
#include "core/platform/platform_registry.h"
#include "plugins/cups_printer_spooler.h"
#include "plugins/desktop_document_sharer.h"
#include "plugins/desktop_file_picker.h"
#include "plugins/desktop_image_picker.h"
#include "plugins/desktop_link_launcher.h"
#include "plugins/desktop_save_file_dialog.h"
#include "plugins/geonames_places_data_set.h"
#include "plugins/keychain_secure_storage.h"

void registerPlugins(PlatformRegistry &registry, QWidget *mainWindow,
                     std::shared_ptr<StartGate> firstFrame) {
  registry.set(std::make_shared<HostWindow>(mainWindow));
  // The gate is moved into the store and is spent afterwards; a null one lets the store work at
  // once.
  registry.set<SecureStorage>(
      std::make_shared<KeychainSecureStorage>(QStringLiteral("quorvane"), std::move(firstFrame)));
  registry.set<LinkLauncher>(std::make_shared<DesktopLinkLauncher>());
  registry.set<PlacesDataSet>(std::make_shared<GeonamesPlacesDataSet>());
  registry.set<ImagePicker>(std::make_shared<DesktopImagePicker>(mainWindow));
  registry.set<FilePicker>(std::make_shared<DesktopFilePicker>(mainWindow));
  registry.set<SaveFileDialog>(std::make_shared<DesktopSaveFileDialog>(mainWindow));
  registry.set<DocumentSharer>(std::make_shared<DesktopDocumentSharer>(mainWindow));
  registry.set<PrinterSpooler>(std::make_shared<CupsPrinterSpooler>());
}
