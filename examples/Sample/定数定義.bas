Attribute VB_Name = "定数定義"
Option Explicit

' 売上の区分
Public Enum 売上区分
    区分_通常 = 1
    区分_返品 = 2
    区分_値引 = 3
End Enum

Public Enum LogLevel
    llInfo = 0
    llWarn
    llError
End Enum

' 一件の売上
Public Type 売上行
    日付 As Date
    商品コード As String * 8
    数量 As Long
    単価 As Currency
    区分 As 売上区分
End Type

Public Const 税率 As Double = 0.1
Public Const 開始行 As Long = 2
