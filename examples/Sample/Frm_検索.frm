VERSION 5.00
Begin {C62A69F0-16DC-11CE-9E98-00AA00470846} Frm_検索 
   Caption         =   "商品検索"
   ClientHeight    =   3180
   ClientLeft      =   45
   ClientTop       =   375
   ClientWidth     =   4710
   OleObjectBlob   =   "Frm_検索.frx":0000
   StartUpPosition =   1  'オーナー フォームの中央
End
Attribute VB_Name = "Frm_検索"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Cmd_検索_Click()
    Dim 語 As String
    語 = 全角トリム(Me.Txt_検索語.Value)
    If Len(語) = 0 Then Exit Sub
    Me.Lst_結果.Clear
    Me.Lst_結果.AddItem 語
End Sub
