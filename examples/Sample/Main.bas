Attribute VB_Name = "Main"
Option Explicit

' 処理の入口
Public Const アプリ名 As String = "売上管理"

Private m初期化済 As Boolean

' 起動時の初期化
Public Sub 初期化()
    If m初期化済 Then Exit Sub
    Call ログ出力("初期化: " & アプリ名)
    m初期化済 = True
End Sub

' 売上を集計してレポートを作る
Public Sub 集計実行()
    Dim 明細 As Cls_売上明細
    Dim 合計 As Currency
    Call 初期化
    Set 明細 = New Cls_売上明細
    明細.読込 ThisWorkbook.Worksheets("売上")
    合計 = 明細.合計金額(区分:=売上区分.区分_通常, _
                         税込:=True)
    Call レポート出力(明細, 合計)
End Sub

Public Sub Main()
    Frm_入力.Show
End Sub
