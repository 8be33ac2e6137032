#include "zorvik/base_template_app_win32.h"

#include <commctrl.h>

#include "zorvik/base_template_dlg_win32.h"
#include "zorvik/zorvik_controller_win32.h"

BOOL CBaseTemplateApp::InitInstance() {
    // The options dialog's slider and the themed controls of the manifest need the common
    // controls registered.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    CBaseTemplateDlg dialog(settings_, config_);
    ZorvikController controller(dialog, settings_, config_, PictureSetup::FromSystem(config_));
    dialog.SetController(&controller);
    mainWindow_ = &dialog;
    dialog.DoModal();  // the result of the run is not looked at
    mainWindow_ = nullptr;
    return FALSE;
}
