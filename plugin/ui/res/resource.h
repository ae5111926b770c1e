// Resource ids of the voice-mark module: dialog templates, controls, bitmaps and icons.
#pragma once

#define IDD_RECORD 101
#define IDI_PLAY 105
#define IDI_RECORD 107
#define IDI_STOP 109
#define IDI_PAUSE 111
#define IDD_PLAYER 115
#define IDB_BARCODE 117
#define IDB_SPEAKER 118

#define IDC_PLAY_BUTTON 1002
#define IDC_RECORD_BUTTON 1003
#define IDC_STOP_BUTTON 1004
#define IDC_NAME_EDIT 1005
#define IDC_TIME_DISPLAY 1005
#define IDC_REMARK_EDIT 1007
#define IDC_PAUSE_BUTTON 1008
#define IDC_PLAYER_STOP_BUTTON 1009
#define IDC_SECONDS_LABEL 1010
#define IDC_WEB_LABEL 1011
#define IDC_SPEAKER_PICTURE 1012
#define IDC_BARCODE_PICTURE 1013
