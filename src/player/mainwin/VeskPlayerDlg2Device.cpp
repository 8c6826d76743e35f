// The card's model and firmware version in the title strip, and the camera's settings program
// that the settings dialog starts.
#include "VeskPlayerDlg2.h"

#include "DeviceInfo.h"
#include "ResourceIds.h"

#include "core/Utf.h"

#include <utility>

int CVeskPlayerDlg2::UpdateVersionInfo(const CString& folder)
{
    TRACE(L"Check version file in current: %s\n", folder.GetString());
    m_strModel.Empty();
    g_model_name.Set({});
    m_strVersion.Empty();
    m_strDeviceRoot.Empty();
    m_strSettingProgram.Empty();

    int found = GetVersionInfo(folder, m_strVersion, m_strModel);
    if (found) {
        m_strDeviceRoot = folder;
    } else {
        CString parent;
        found = CheckUpperDir(folder, parent, m_strVersion, m_strModel);
        if (found)
            m_strDeviceRoot = parent;
    }
    if (found) {
        g_model_name.Set(morvel::WideToUtf8(m_strModel.view()));
        CheckSettingProgram(m_strDeviceRoot, m_astrSettingPatterns, m_strSettingProgram);
    } else {
        // A file with only one of the two lines leaves nothing behind.
        m_strModel.Empty();
        m_strVersion.Empty();
    }
    TRACE(L"Got version:%s model:%s root=%s setPath=%s\n", m_strVersion.GetString(), m_strModel.GetString(), m_strDeviceRoot.GetString(),
        m_strSettingProgram.GetString());

    for (const auto& [id, text] : { std::pair { IDC_STATIC_MODEL_VAL, m_strModel }, std::pair { IDC_STATIC_VER_VAL, m_strVersion } }) {
        SetLabelText(id, text);
        ReskinLabel(id);
    }
    return found;
}
