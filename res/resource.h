// Resource ids of the application.
#pragma once

#include "framework/base/AfxRes.h"

// One id serves several kinds of resource: 128 names a menu, the accelerator table, the icon of
// the About box and a string.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_CHANNELTYPE = 129;
constexpr UINT IDS_SOCKETS_INIT_FAILED = 104;

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_CONNECT = 130;
constexpr UINT IDD_JOIN_CHANNEL = 131;
constexpr UINT IDD_PRIVATE_MESSAGE = 132;
constexpr UINT IDD_NICKNAME = 133;
constexpr UINT IDD_SEND_COMMAND = 135;
constexpr UINT IDD_LOGIN = 136;

// Control ids do not repeat from one dialog to another, so an id alone identifies its field.
constexpr UINT IDC_SERVER = 1000;
constexpr UINT IDC_PORT = 1001;
constexpr UINT IDC_NICKNAME = 1002;
constexpr UINT IDC_CHANNEL = 1003;
constexpr UINT IDC_JOIN_CHANNEL = 1004;
constexpr UINT IDC_RECIPIENT = 1005;
constexpr UINT IDC_MESSAGE = 1006;
constexpr UINT IDC_NEW_NICKNAME = 1007;
constexpr UINT IDC_COMMAND = 1008;
constexpr UINT IDC_LOGIN_PROMPT = 1009;
constexpr UINT IDC_PASSWORD = 1010;

// Application commands start above 0x8000 (32768), clear of the ids that the framework defines for
// its standard commands.
constexpr UINT ID_JOIN_CHANNEL = 32771;
constexpr UINT ID_SEND_MESSAGE = 32772;
constexpr UINT ID_SET_NICKNAME = 32773;
constexpr UINT ID_SEND_COMMAND = 32774;
constexpr UINT ID_CHANGE_CHANNEL = 32775;

constexpr UINT WM_SOCKET_NOTIFY = WM_USER + 201;  // 1225
