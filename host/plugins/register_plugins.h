#pragma once

class PlatformRegistry;
class QWidget;

// Registers the real implementation of every platform facility that the app uses.
void registerPlugins(PlatformRegistry &registry, QWidget *mainWindow);
