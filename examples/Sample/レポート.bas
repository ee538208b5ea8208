Attribute VB_Name = "レポート"
Option Explicit

' 集計結果をシートへ書き出す
Public Sub レポート出力(ByVal 明細 As Cls_売上明細, ByVal 合計 As Currency)
    With ThisWorkbook.Worksheets("レポート")
        .Range("A1").Value = アプリ名 & " 集計"
        .Range("A2").Value = "件数"
        .Range("B2").Value = 明細.件数
        .Range("A3").Value = "合計"
        .Range("B3").Value = 金額表示(合計)
    End With
    Call ログ出力("レポート出力 " & 明細.件数 & "件")
End Sub
