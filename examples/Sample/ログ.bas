Attribute VB_Name = "ログ"
Option Explicit

' ログファイルへの出力
Private Const ログファイル名 As String = "売上管理.log"

Public Sub ログ出力(ByVal 内容 As String, Optional ByVal レベル As LogLevel = llInfo)
    Dim fn As Integer
    fn = FreeFile
    Open ThisWorkbook.Path & "\" & ログファイル名 For Append As #fn
    Print #fn, Format$(Now, "yyyy/mm/dd hh:nn:ss"); vbTab; レベル; vbTab; 内容
    Close #fn
End Sub
